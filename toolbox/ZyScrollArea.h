// A scroll area for the body of a window that may be taller than a small screen: as wide as its
// content needs (it scrolls only up and down), wanting its content's whole height. A window
// holding one opens at its size hint where the screen has room (ZyScreenFit), scrolling otherwise.
#pragma once

#include <QScrollArea>

class ZyScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit ZyScrollArea(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize besideContent(const QSize &content) const;
};
