// Statistics of the master sensor's video blocks and recognition delays, and their graph.
#include "ModelStatistics.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

// The graph's height in pixels; the pixmap is always this tall, with or without samples.
constexpr int kGraphHeight = 300;
// The scale labels have the band above the curves to themselves.
constexpr int kLabelBand = 22;
// 300 - 22 - 2 = 276 px of height for the curves, so kGraphTop is 24: a value equal to its scale
// is drawn at y = 300 - 276 = 24, just under the label band, where the scale ticks are drawn.
constexpr int kGraphSpan = kGraphHeight - kLabelBand - 2;
constexpr int kGraphTop = kGraphHeight - kGraphSpan;
// Horizontal pixels per sample, both for each segment of a curve and for each kept date in the
// pixmap's width.
constexpr int kStep = 4;
// No curve's scale goes below this, so small values stay low: intervals of 40 ms all reach 40 /
// 200 * 276 ≈ 55 px, not the full height.
constexpr double kLeastScale = 200;

// One segment per value, from the previous value (the first one's own) to this one.
template <typename Values>
void drawCurve(QPainter &painter, const Values &values, double scale)
{
    // The first value has no previous one, so its segment is drawn flat at its own height.
    double previous = 0;
    bool first = true;
    int x = 0;
    for (const auto value : values) {
        const double v = double(value) / scale * kGraphSpan;
        if (first)
            previous = v;
        first = false;
        // y is counted up from the bottom edge, so larger values are drawn higher.
        painter.drawLine(x, int(kGraphHeight - previous), x + kStep, int(kGraphHeight - v));
        x += kStep;
        previous = v;
    }
}

} // namespace

void ModelStatistics::reset()
{
    // Each message kind's sum and count go back to zero.
    for (Latency &latency : m_latencies)
        latency = Latency();
    m_sizes.clear();
    m_dates.clear();
    m_averageSize = 0;
    m_maxInterval = 0;
    // Both minima start at the type's largest value, so the first sample always replaces them.
    m_minInterval = std::numeric_limits<qint64>::max();
    m_minSize = std::numeric_limits<quint32>::max();
    m_maxSize = 0;
}

void ModelStatistics::addVideoSample(quint32 size, qint64 date)
{
    m_sizes.append(size);
    // Only the last kMaxSamples (200) sizes are kept, and the average covers only those.
    while (m_sizes.size() > kMaxSamples)
        m_sizes.removeFirst();
    // Dates out of order give no interval.
    if (!m_dates.isEmpty() && date - m_dates.last() > 0) {
        const qint64 interval = date - m_dates.last();
        m_maxInterval = std::max(m_maxInterval, interval);
        m_minInterval = std::min(m_minInterval, interval);
    }
    // A date that gave no interval is still kept, so the graph and the average span include it.
    m_dates.append(date);
    while (m_dates.size() > kMaxSamples)
        m_dates.removeFirst();
    // Summed in 64 bits: 200 sizes of up to 2^32 - 1 cannot overflow. The list is never empty
    // here, because a size was just appended.
    quint64 sum = 0;
    for (quint32 kept : m_sizes)
        sum += kept;
    m_averageSize = quint32(sum / quint64(m_sizes.size()));
    // Minimum and maximum cover every sample since the last reset, not only the kept ones.
    m_minSize = std::min(m_minSize, size);
    m_maxSize = std::max(m_maxSize, size);
}

void ModelStatistics::addLatencySample(PXRMsg *msg, qint64 clockOffsetMs, qint64 nowMs)
{
    PXRMsgElement *root = PXRMsgChild(msg);
    PXRMsgElement *first = PXRMsgElementFirstChild(root, nullptr);
    bool isNumber = false;
    // A missing attribute or non-numeric text leaves isNumber false, and the sample is ignored.
    const qint64 date = QByteArray(PXRMsgElementAttributeValue(root, "date")).toLongLong(&isNumber);
    if (first == nullptr || !isNumber)
        return;
    // The offset is local time minus sensor time, so adding it moves the sensor date onto the
    // local clock: date 1000, offset 50 and now 1200 give a delay of 150.
    const qint64 delay = nowMs - (date + clockOffsetMs);
    if (delay <= 0)
        return;
    const char *name = PXRMsgElementName(first);
    // Any other first element name is not counted.
    const Kind kind = PXRMsgStringEqual(name, "new")        ? New
                      : PXRMsgStringEqual(name, "decision") ? Decision
                      : PXRMsgStringEqual(name, "end")      ? End
                                                            : KindCount;
    if (kind == KindCount)
        return;
    m_latencies[kind].sum += delay;
    ++m_latencies[kind].count;
}

qint64 ModelStatistics::averageVideoInterval() const
{
    if (m_dates.size() < 2)
        return 0;
    // Uses only the span of the kept dates: dates 0, 40 and 100 give (100 - 0) / 2 = 50.
    return (m_dates.last() - m_dates.first()) / (m_dates.size() - 1);
}

QPixmap ModelStatistics::pixmap() const
{
    // With no dates, the graph is a blank white pixmap 100 px wide.
    if (m_dates.isEmpty()) {
        QPixmap empty(100, kGraphHeight);
        empty.fill(Qt::white);
        return empty;
    }
    // Each kept date gets 4 px, so 200 dates give an 800 px wide graph.
    const int w = kStep * int(m_dates.size());
    const int h = kGraphHeight;
    QPixmap graph(w, h);
    graph.fill(QColor(255, 255, 255));
    QPainter painter(&graph);
    painter.setPen(Qt::black);
    painter.drawLine(0, 0, 0, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, h - 1);

    // There is one interval fewer than there are dates. An out-of-order date gives a zero or
    // negative interval here.
    QList<qint64> intervals;
    for (qsizetype i = 1; i < m_dates.size(); ++i)
        intervals.append(m_dates[i] - m_dates[i - 1]);
    const qint64 intervalScale = std::max<qint64>(
        qint64(kLeastScale), intervals.isEmpty() ? 0 : *std::max_element(intervals.begin(), intervals.end()));
    painter.setPen(QColor(0, 180, 0));
    painter.drawLine(0, kGraphTop, 5, kGraphTop);
    painter.drawText(QRect(6, 0, 100, kLabelBand), Qt::AlignLeft | Qt::AlignBottom, tr("%1 ms").arg(intervalScale));
    drawCurve(painter, intervals, double(intervalScale));

    // m_sizes is not empty here: sizes and dates are appended and cleared together, and dates is
    // not empty.
    const quint32 sizeScale =
        std::max<quint32>(quint32(kLeastScale), *std::max_element(m_sizes.begin(), m_sizes.end()));
    painter.setPen(QColor(180, 0, 0));
    painter.drawLine(w - 5, kGraphTop, w - 1, kGraphTop);
    painter.drawText(QRect(w - 100, 0, 95, kLabelBand), Qt::AlignRight | Qt::AlignBottom,
                     tr("%1 bytes").arg(sizeScale));
    drawCurve(painter, m_sizes, double(sizeScale));
    return graph;
}
