// What a settings dialog sends once the sensor may have changed its configuration while the dialog
// was open: what the operator changed goes as the dialog shows it, and what the operator left goes
// as the sensor holds it now, never back at the value read when the dialog opened.
#pragma once

#include "ConfigElement.h"
#include "PXR.h"

class SettingsMerge
{
public:
    // Rebases the request's element in place. read is the element as the dialog read it and
    // current as the sensor holds it now; either null when missing. An attribute, a content or an
    // element of a list (matched by name and id, ASCII case aside) that the request holds as read
    // takes the current one, or leaves the request when the sensor no longer has it. Values that
    // mean something only together (an address and its mask, a url and its certificate, the
    // corners of a zone) go as the dialog shows them once the operator changed one of them. A push
    // server the sensor already holds as it would be sent leaves the request: the sensor keeps the
    // servers left out. An element its writer settled goes as written.
    static void rebase(PXRMsgElement *request, PXRMsgElement *read, PXRMsgElement *current,
                       const ConfigSettled &settled = {});
};
