// A small drawn on/off switch; its owner decides the state after each press.
#pragma once

#include <QLabel>
#include <QLinearGradient>
#include <QPixmap>
#include <QString>
#include <QWidget>

class ZySwitchButton : public QWidget
{
    Q_OBJECT

public:
    // Copied into the switch at construction; later changes to a Style do not reach a switch
    // already built.
    struct Style {
        // When false, neither picture is scaled or placed.
        bool showImages = false;
        QString text1;
        QString text2;
        QPixmap offImage;
        QPixmap onImage;
        // Initial state, applied through setValue at the end of construction.
        bool value = false;
        // Applied to the switch and both parts on every setValue; nothing shown changes it
        // afterwards.
        bool enabled = true;
        int integer = 0;
        // Pixel height of the switch, and the side of the square knob and of both picture labels.
        int height = 24;
        // Switch width as a multiple of the height, truncated to whole pixels.
        float widthRatio = 2.0f;
        QString offTooltip;
        QString onTooltip;
    };

    // The track and the knob; moc cannot give nested classes a meta-object.
    class SwitchBackground : public QWidget
    {
    public:
        explicit SwitchBackground(QWidget *parent);
        void setValue(bool value);
        void setPartEnabled(bool enabled);

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        bool m_value = false;
        bool m_enabled = true;
    };

    class SwitchCircle : public QWidget
    {
    public:
        SwitchCircle(QWidget *parent, int side);
        void setPartEnabled(bool enabled);

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        QLinearGradient m_enabledGradient;
        QLinearGradient m_disabledGradient;
        bool m_enabled = true;
    };

    ZySwitchButton(QWidget *parent, const Style &style);

    void setValue(bool value);
    bool value() const;

signals:
    void valueChanged(bool newvalue);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeImage(QLabel *label, const QPixmap &image, int x);

    bool m_value = false;
    Style m_style;
    // Derived once from height and widthRatio; setValue uses it to place the knob at the right
    // end.
    int m_width = 0;
    QLabel *m_offLabel = nullptr;
    QLabel *m_onLabel = nullptr;
    SwitchBackground *m_background = nullptr;
    SwitchCircle *m_circle = nullptr;
    // Copied from Style::enabled at construction.
    bool m_enabled = true;
};
