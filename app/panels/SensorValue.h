// What the sensor is known to hold of one control's value, from the loads of its pushes and the
// control's own sends. The sensor's pushes can come in any order relative to the sends: once the
// control has sent, a push that comes while the operator owns the value may be stale.
#pragma once

template <typename T>
class SensorValue
{
public:
    // The sensor pushed the value: it becomes the value the operator's is judged against, also
    // while the operator holds the control. owned: the operator holds or has changed the control
    // and not sent it yet.
    void load(const T &value, bool owned)
    {
        if (owned && m_hasSent)
            m_unsure = true;
        else if (value == m_sent)
            m_unsure = false;
        m_last = value;
    }

    // Whether the operator's settled value is to be sent: unless it is the last one and the
    // sensor surely holds that. moved: the operator changed the control since the last report.
    bool mustSend(const T &value, bool moved) const { return value != m_last || (moved && m_unsure); }

    // Unanswered until the sensor's push of it.
    void sent(const T &value)
    {
        m_last = value;
        m_sent = value;
        m_hasSent = true;
        m_unsure = true;
    }

    const T &last() const { return m_last; }
    // Sent and not yet seen in a push: the sensor may still be taking it.
    bool awaitsAnswer() const { return m_unsure; }

private:
    T m_last{};
    T m_sent{};
    bool m_hasSent = false;
    bool m_unsure = false;
};
