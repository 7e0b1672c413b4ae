// One buffered video message of the sensor with what the player needs to replay it: its time of
// reception, whether decoding can start there, and a cache of its decoded picture.
#include "VideoPacket.h"

#include "MsgManager.h"
#include "PXRPrivateToolBox.h"

#include <algorithm>
#include <climits>

namespace {

// Reads an attribute of the message's top element; with no message it returns null without calling
// the library, and the callers below treat null as "attribute absent".
const char *rootAttribute(PXRMsg *message, const char *name)
{
    return message ? PXRMsgElementAttributeValue(PXRMsgChild(message), name) : nullptr;
}

} // namespace

// The key-frame flag is worked out once, here, from the message; replay reads the stored flag and
// does not inspect the message again.
VideoPacket::VideoPacket(PXRMsg *message, const QDateTime &receiveTime)
    : receiveTime(receiveTime), keyFrame(isKeyFrame(message)), m_message(message)
{}

// Drops the decoded picture together with its size, so the packet holds no cached picture and a
// replay must decode it again.
void VideoPacket::clearCache()
{
    decoded = QByteArray();
    decodedWidth = 0;
    decodedHeight = 0;
}

QDateTime VideoPacket::sensorTimeOf(PXRMsg *message)
{
    return MsgManager::getDate(message);
}

int VideoPacket::cameraNumberOf(PXRMsg *message)
{
    return cameraNumber(rootAttribute(message, "cameraId"));
}

// Reads only the leading decimal digits and stops at the first other character: "12a" gives 12,
// while a null id or one not starting with a digit gives 0. The value is checked after each digit,
// so "2147483648" returns -1 instead of wrapping.
int VideoPacket::cameraNumber(const char *id)
{
    long long number = 0;
    for (; id && *id >= '0' && *id <= '9'; ++id) {
        number = number * 10 + (*id - '0');
        if (number > INT_MAX)
            return -1;
    }
    return int(number);
}

QString VideoPacket::cameraTextOf(PXRMsg *message)
{
    return QString::fromUtf8(rootAttribute(message, "cameraId"));
}

bool VideoPacket::autoEnslavedOf(PXRMsg *message)
{
    return PXRMsgStrToBool(rootAttribute(message, "autoEnslaved"));
}

// A missing attribute gives -1. A present value is clamped into the int range, so a 64-bit value
// above INT_MAX becomes INT_MAX.
int VideoPacket::enslaveStepOf(PXRMsg *message)
{
    const char *text = rootAttribute(message, "enslaveStep");
    return text ? int(std::clamp<int64_t>(PXRPToolAtoi64(text), INT_MIN, INT_MAX)) : -1;
}

const char *VideoPacket::codecOf(PXRMsg *message)
{
    return rootAttribute(message, "codec");
}

// An explicit "key" attribute decides first. Without it, every jpeg picture counts as a key frame,
// h264 is judged from the bytes of its data element, and any other or missing codec counts as not
// a key frame.
bool VideoPacket::isKeyFrame(PXRMsg *message)
{
    if (const char *key = rootAttribute(message, "key"))
        return PXRMsgStrToBool(key);
    const char *codec = codecOf(message);
    if (PXRMsgStringEqual(codec, "jpeg"))
        return true;
    if (!PXRMsgStringEqual(codec, "h264"))
        return false;
    PXRMsgElement *data = PXRMsgElementFirstChild(PXRMsgChild(message), "data");
    const void *content = PXRMsgElementContent(data);
    return content && PXRPToolIsH264KeyFrame(static_cast<const uint8_t *>(content), PXRMsgElementContentSize(data));
}
