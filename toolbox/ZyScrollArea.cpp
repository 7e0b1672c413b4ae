// A scroll area for the body of a window that may be taller than a small screen.
#include "ZyScrollArea.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>

ZyScrollArea::ZyScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Room for the content and the vertical scroll bar beside it.
QSize ZyScrollArea::besideContent(const QSize &content) const
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int frame = 2 * frameWidth();
    return {content.width() + bar + frame, content.height() + frame};
}

QSize ZyScrollArea::sizeHint() const
{
    return widget() != nullptr ? besideContent(widget()->sizeHint()) : QScrollArea::sizeHint();
}

QSize ZyScrollArea::minimumSizeHint() const
{
    if (widget() == nullptr)
        return QScrollArea::minimumSizeHint();
    return {besideContent(widget()->minimumSizeHint()).width(), QScrollArea::minimumSizeHint().height()};
}

// The content's hints change as rows are added or shown: the window's layout asks again.
bool ZyScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
