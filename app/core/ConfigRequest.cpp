// A request to the master sensor built as paths of elements, sent and judged under a title.
#include "ConfigRequest.h"

#include "MsgManager.h"
#include "Sensor.h"

// The root element is named by the caller; every writer reaches it again through root() and
// path(), and the message stays this request's.
ConfigRequest::ConfigRequest(const char *rootName) : m_message(pxrMsgWithRoot(rootName))
{}

bool ConfigRequest::send(QWidget *parent, const QString &title) const
{
    // The answer lives only for this call. checkAnswer gets it even when it is null, and its
    // verdict becomes the result.
    const PXRMessage answer(MsgManager::sendRequest(m_message.get()));
    return MsgManager::checkAnswer(parent, title, answer.get());
}

bool ConfigRequest::sendAsynchronous(const Sensor &sensor) const
{
    // Only a return of 1 from the library counts as queued; any other value gives false.
    return PXRSendAsynchronousMessage(sensor.handle(), m_message.get()) == 1;
}

ConfigRequest ConfigRequest::cameraStreams(const QList<QByteArray> &cameraIds, qsizetype enabled)
{
    ConfigRequest request("setEnableStreams");
    const ConfigElement cameras = request.path({{"cameras"}});
    for (qsizetype i = 0; i < cameraIds.size(); ++i)
        cameras.add({"camera", cameraIds[i]}).set("enabled", i == enabled);
    return request;
}
