// Building the wide trees the benchmarks push: a child added under its parent, an attribute set
// from a string.
#pragma once

#include "PXR.h"

#include <string>

inline PXRMsgElement *addChild(PXRMsgElement *psParent, const char *pcszName)
{
    PXRMsgElement *psChild = PXRMsgElementCreate(pcszName);
    PXRMsgElementAddChild(psParent, psChild);
    return psChild;
}

inline void set(PXRMsgElement *psElement, const char *pcszName, const std::string &value)
{
    PXRMsgElementSetAttribute(psElement, pcszName, value.c_str());
}
