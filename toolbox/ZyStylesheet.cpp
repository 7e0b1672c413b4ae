// The application's style sheet, one piece per widget class.
#include "ZyStylesheet.h"

// "Trebuchet MS" first; systems without it fall back to a common sans-serif family.
#define ZY_FONT "font-family: 'Trebuchet MS', 'DejaVu Sans', sans-serif; font-size: 9pt;"
// Pastes the name between two literal halves, so the argument must be a string literal. The result
// is a url() into the Qt resource system, whose pictures exist only once registerPictures has run.
#define ZY_PICTURE(name) "url(:/stylesheet/Resources/stylesheet/" name ")"
// Runs top to bottom (y1:0 to y2:1) for the entry fields. The horizontal scroll bar reuses it, so
// the shading still runs across the bar's thickness.
#define ZY_FIELD_GRADIENT "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #B0B0B0, stop:1 #FBFBFB)"
// Used by the combo and date drop-down buttons and by the scroll bar's arrow buttons, so these
// controls match.
#define ZY_BUTTON_GRADIENT "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #D7E1E3, stop:1 #0B7D97)"
// Shared by every disabled drop-down, header section and spin button, so a disabled control looks
// the same whatever its class.
#define ZY_DISABLED_GRADIENT "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #F1F1F1, stop:1 #B9B9B9)"

// Expands to one 13px indicator rule and one picture per state: checked, unchecked and
// indeterminate, then checked, unchecked and indeterminate while disabled. The widget argument
// must be a literal selector, since it is pasted before each "::indicator" by literal
// concatenation. It is used for QCheckBox and QGroupBox, whose checkable title has an indicator
// too.
#define ZY_CHECK_INDICATORS(widget)                                                                                                \
    widget "::indicator { width: 13px; height: 13px; }" widget "::indicator:checked { image: " ZY_PICTURE(                         \
        "caseCocheeOui-01.png") "; }" widget                                                                                       \
                                "::indicator:unchecked { image: " ZY_PICTURE(                                                      \
                                    "caseCocheeNon-01.png") "; }" widget                                                           \
                                                            "::indicator:indeterminate { image: " ZY_PICTURE(                      \
                                                                "caseCocheePeutEtre-01.png") "; }" widget                          \
                                                                                             "::indicator:checked:"                \
                                                                                             "disabled { "                         \
                                                                                             "image: " ZY_PICTURE(                 \
                                                                                                 "caseCocheeOui-grey."             \
                                                                                                 "png") "; }" widget               \
                                                                                                        "::indicator:"             \
                                                                                                        "unchecked:"               \
                                                                                                        "disabled { "              \
                                                                                                        "image:"                   \
                                                                                                        " " ZY_PICTURE(            \
                                                                                                            "caseCoch"             \
                                                                                                            "eeNon-"               \
                                                                                                            "grey."                \
                                                                                                            "png") ";"             \
                                                                                                                   " "             \
                                                                                                                   "}" widget      \
                                                                                                                   ":"             \
                                                                                                                   ":"             \
                                                                                                                   "i"             \
                                                                                                                   "n"             \
                                                                                                                   "d"             \
                                                                                                                   "i"             \
                                                                                                                   "c"             \
                                                                                                                   "a"             \
                                                                                                                   "t"             \
                                                                                                                   "o"             \
                                                                                                                   "r"             \
                                                                                                                   ":"             \
                                                                                                                   "i"             \
                                                                                                                   "n"             \
                                                                                                                   "d"             \
                                                                                                                   "e"             \
                                                                                                                   "t"             \
                                                                                                                   "e"             \
                                                                                                                   "r"             \
                                                                                                                   "m"             \
                                                                                                                   "i"             \
                                                                                                                   "n"             \
                                                                                                                   "a"             \
                                                                                                                   "t"             \
                                                                                                                   "e"             \
                                                                                                                   ":"             \
                                                                                                                   "d"             \
                                                                                                                   "i"             \
                                                                                                                   "s"             \
                                                                                                                   "a"             \
                                                                                                                   "b"             \
                                                                                                                   "l"             \
                                                                                                                   "e"             \
                                                                                                                   "d"             \
                                                                                                                   " "             \
                                                                                                                   "{"             \
                                                                                                                   " "             \
                                                                                                                   "i"             \
                                                                                                                   "m"             \
                                                                                                                   "a"             \
                                                                                                                   "g"             \
                                                                                                                   "e"             \
                                                                                                                   ":"             \
                                                                                                                   " " ZY_PICTURE( \
                                                                                                                       "caseCocheeOui-grey.png") "; }"

// Puts an 18px square button at the top right of the padding box and shades it with the button
// gradient. When pressed, it drops 1px to look pushed. Used by comboBox and dateTimeEdit, so both
// fields get the same button and arrow picture.
#define ZY_DROP_DOWN(widget)                                                                                           \
    widget "::drop-down { subcontrol-origin: padding; subcontrol-position: top right; width: 18px;"                    \
           " height: 18px; border: none; background: " ZY_BUTTON_GRADIENT "; }" widget                                 \
           "::drop-down:pressed { top: 1px; }" widget "::drop-down:disabled { background: " ZY_DISABLED_GRADIENT       \
           "; }" widget "::down-arrow { image: " ZY_PICTURE("flecheBas-01.png") "; }"

// Every piece reaches this through sheet(), so the url() pictures are available before the text is
// applied.
void ZyStylesheet::registerPictures()
{
    // A static library's resources are registered only when something calls for them.
    static const bool registered = [] {
        // The name is the resource file's base name, so renaming that file means changing it here
        // too.
        Q_INIT_RESOURCE(toolbox);
        // The value is only there to hold the one-time initialisation of a function-local static.
        // The lambda runs on the first call, and later calls do nothing.
        return true;
    }();
    // Silences the unused-variable warning: the static exists only to run the lambda once.
    Q_UNUSED(registered);
}

// Each public piece returns through here. That keeps resource registration in one place: a new
// piece added without sheet() could show blank pictures.
QString ZyStylesheet::sheet(const char *text)
{
    // Registration comes before the text is returned, since the text's url() paths are resolved
    // when a widget uses the sheet, not when the string is built.
    registerPictures();
    // Latin-1 maps each byte to one character, which suits these plain ASCII literals; non-ASCII
    // text added to a piece would not come through as UTF-8.
    return QString::fromLatin1(text);
}

// Text font, a different text colour when disabled, and the picture indicators for every check
// state.
QString ZyStylesheet::checkBox()
{
    // The whole sheet is joined from adjacent literals at compile time; the macros add no run-time
    // work.
    return sheet("QCheckBox { " ZY_FONT " }"
                 "QCheckBox:disabled { color: #898989; }" ZY_CHECK_INDICATORS("QCheckBox"));
}

// The field, its drop-down button and its popup list, each with the same font.
QString ZyStylesheet::comboBox()
{
    // The descendant selector "QComboBox QAbstractItemView" reaches the popup list, which gets its
    // own background, selection colours and font. The 20px height matches lineEdit so fields line
    // up in a row.
    return sheet(
        "QComboBox { background: " ZY_FIELD_GRADIENT "; border: none; height: 20px;"
        " padding-right: 10px; padding-left: 3px; " ZY_FONT " }" ZY_DROP_DOWN(
            "QComboBox") "QComboBox QAbstractItemView { background: #E4E4E4; selection-background-color: #B2D0D8;"
                         " selection-color: black; " ZY_FONT " }");
}

// Date and time fields look like the other entry fields and take the combo box's drop-down button.
// The button shows only where the field has a drop-down subcontrol.
QString ZyStylesheet::dateTimeEdit()
{
    // Uses min-height, unlike lineEdit's height, so the field can grow beyond 20px.
    return sheet("QDateTimeEdit { background: " ZY_FIELD_GRADIENT "; border: none; min-height: 20px; " ZY_FONT
                 " }" ZY_DROP_DOWN("QDateTimeEdit"));
}

// Dialog background; it has the same value as mainWindow and scrollAreaContents, so those three
// must be kept in step.
QString ZyStylesheet::dialog()
{
    // Only the QDialog itself is matched, but child widgets without their own background show it
    // through.
    return sheet("QDialog { background: #D0D0D0; }");
}

// A group box with its title in the margin, and indicators for a checkable group box.
QString ZyStylesheet::groupBox()
{
    // The title is placed in the margin area (subcontrol-origin: margin), 10px from the left. The
    // 4px top margin and 12px top padding leave room so the title does not overlap the contents.
    return sheet("QGroupBox { " ZY_FONT " margin-top: 4px; padding-top: 12px; }"
                 "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0px 4px; }"
                 "QGroupBox:disabled { color: #898989; }" ZY_CHECK_INDICATORS("QGroupBox"));
}

// Header sections for tables and trees, plus the sort arrows.
QString ZyStylesheet::headerView()
{
    // Each section's 1px white left border separates neighbouring sections. The vertical gradient
    // here is written out rather than shared with the macros.
    return sheet("QHeaderView::section { border: none; border-left: 1px solid white;"
                 " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #D6DFE4, stop:1 #80B5C3);"
                 " padding: 4px; " ZY_FONT " }"
                 "QHeaderView::section:disabled { background: " ZY_DISABLED_GRADIENT "; }"
                 "QHeaderView::down-arrow { image: " ZY_PICTURE(
                     "Bouton-tri-bas-normal.png") "; }"
                                                  "QHeaderView::up-arrow { image: " ZY_PICTURE(
                                                      "Bouton-tri-haut-normal.png") "; }");
}

// A single entry line in the field gradient.
QString ZyStylesheet::lineEdit()
{
    // Uses a fixed height rather than the min-height of the spin and date boxes, giving the same
    // 20px as the combo box.
    return sheet("QLineEdit { background: " ZY_FIELD_GRADIENT "; border: none; height: 20px; " ZY_FONT " }");
}

// Main window background, the same value as dialog.
QString ZyStylesheet::mainWindow()
{
    // Like dialog, this matches the window itself; child widgets without a background of their own
    // show it through.
    return sheet("QMainWindow { background: #D0D0D0; }");
}

// The menu bar and its items.
QString ZyStylesheet::menuBar()
{
    // Items are spaced 5px apart on each side and stay transparent, so only the text colour marks
    // the selected item.
    return sheet("QMenuBar { background: #A0A0A0; border: none; " ZY_FONT " }"
                 "QMenuBar::item { margin: 0px 5px; color: black; background: transparent; }"
                 "QMenuBar::item:selected { color: white; }");
}

// Drop-down menus share the menu bar's background and font.
QString ZyStylesheet::menu()
{
    // No item rules are given, so menu items keep the style's own highlighting.
    return sheet("QMenu { background: #A0A0A0; border: none; " ZY_FONT " }");
}

// Only the disabled look is set; enabled text edits keep the platform style.
QString ZyStylesheet::plainTextEdit()
{
    // The value matches the disabled background of trees and the background of tables.
    return sheet("QPlainTextEdit:disabled { background: #E4E4E4; }");
}

// A button drawn from a stretched picture, with a second picture for pressed and a third for
// disabled.
QString ZyStylesheet::pushButton()
{
    // The slice numbers match border-width, so the picture's edges stay unscaled. When pressed,
    // both become 2, which shrinks the content by 1px on each side; a 100px-wide button's content
    // goes from 98px to 96px, and the label seems to sink.
    return sheet("QPushButton { border-image: " ZY_PICTURE(
        "button.png") " 1 1 1 1 stretch stretch; border-width: 1px;"
                      " min-height: 22px; color: white; padding: 0px 6px; " ZY_FONT " }"
                      "QPushButton:pressed { border-image: " ZY_PICTURE(
                          "button-pressed.png") " 2 2 2 2 stretch stretch;"
                                                " border-width: 2px; }"
                                                "QPushButton:disabled { border-image: " ZY_PICTURE(
                                                    "button-grey.png") " 1 1 1 1 stretch stretch;"
                                                                       " color: #a0a0a0; }");
}

// Background for the content widget of scroll areas.
QString ZyStylesheet::scrollAreaContents()
{
    // The ID selector matches only a widget whose objectName is exactly scrollAreaWidgetContents,
    // the name Qt Designer gives a scroll area's content widget. Content widgets given another
    // name keep their default background.
    return sheet("QWidget#scrollAreaWidgetContents { background: #D0D0D0; }");
}

// Scroll bars with 16px end buttons and arrow pictures.
QString ZyStylesheet::scrollBar()
{
    // The 16px margins at the bar's ends leave the room where the add-line and sub-line buttons
    // sit. Those buttons are placed with subcontrol-origin: margin. The add-page and sub-page
    // areas have no background, so the bar's gradient shows through. The vertical bar's gradient
    // runs left to right, and the horizontal one top to bottom.
    return sheet(
        "QScrollBar:vertical { width: 16px; margin: 16px 0px; border: none;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #B0B0B0, stop:1 #FBFBFB); }"
        "QScrollBar:horizontal { height: 16px; margin: 0px 16px; border: none;"
        " background: " ZY_FIELD_GRADIENT "; }"
        "QScrollBar::handle { background: #B2D0D8; }"
        "QScrollBar::handle:vertical { min-height: 10px; }"
        "QScrollBar::handle:horizontal { min-width: 10px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { background: " ZY_BUTTON_GRADIENT "; border: none;"
        " width: 16px; height: 16px; subcontrol-origin: margin; }"
        "QScrollBar::sub-line:vertical { subcontrol-position: top; }"
        "QScrollBar::add-line:vertical { subcontrol-position: bottom; }"
        "QScrollBar::sub-line:horizontal { subcontrol-position: left; }"
        "QScrollBar::add-line:horizontal { subcontrol-position: right; }"
        "QScrollBar::up-arrow { image: " ZY_PICTURE(
            "flecheHaut-01.png") "; }"
                                 "QScrollBar::down-arrow { image: " ZY_PICTURE(
                                     "flecheBas-01.png") "; }"
                                                         "QScrollBar::left-arrow { image: " ZY_PICTURE(
                                                             "flecheGauche-01.png") "; }"
                                                                                    "QScrollBar::right-arrow { "
                                                                                    "image: " ZY_PICTURE(
                                                                                        "flecheDroite-01.png") "; }"
                                                                                                               "QScroll"
                                                                                                               "Bar::"
                                                                                                               "add-"
                                                                                                               "page, "
                                                                                                               "QScroll"
                                                                                                               "Bar::"
                                                                                                               "sub-"
                                                                                                               "page { "
                                                                                                               "backgro"
                                                                                                               "und: "
                                                                                                               "none; "
                                                                                                               "}");
}

// One rule set covers QSpinBox and QDoubleSpinBox through selector lists, so both look the same.
QString ZyStylesheet::spinBox()
{
    // The two buttons are each 18px wide and 9px high, at the top right and bottom right of the
    // border box. Together they fill 18px of the 20px minimum height. The 8px right padding keeps
    // the text clear of them.
    return sheet("QSpinBox, QDoubleSpinBox { background: " ZY_FIELD_GRADIENT "; border: none; min-height: 20px;"
                 " padding-right: 8px; " ZY_FONT " }"
                 "QSpinBox::up-button, QDoubleSpinBox::up-button { subcontrol-origin: border;"
                 " subcontrol-position: top right; width: 18px; height: 9px; border: none;"
                 " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #D7E1E3, stop:1 #0E6F8C); }"
                 "QSpinBox::down-button, QDoubleSpinBox::down-button { subcontrol-origin: border;"
                 " subcontrol-position: bottom right; width: 18px; height: 9px; border: none;"
                 " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #D7E1E3, stop:1 #0C7D97); }"
                 "QSpinBox::up-button:disabled, QDoubleSpinBox::up-button:disabled,"
                 " QSpinBox::down-button:disabled, QDoubleSpinBox::down-button:disabled {"
                 " background: " ZY_DISABLED_GRADIENT "; }"
                 "QSpinBox::up-arrow, QDoubleSpinBox::up-arrow { image: " ZY_PICTURE(
                     "demiFlecheHaut-01.png") "; }"
                                              "QSpinBox::down-arrow, QDoubleSpinBox::down-arrow { image: " ZY_PICTURE(
                                                  "demiFlecheBas-01.png") "; }");
}

// Tabs drawn from a picture, with another picture for the selected tab.
QString ZyStylesheet::tabBar()
{
    // The border widths of 2, 7, 1 and 7px equal the border-image slices. The picture's corners
    // are drawn at full size while its middle stretches to the tab's text width.
    return sheet("QTabBar::tab { height: 20px; padding: 0px 5px; border-width: 2px 7px 1px 7px;"
                 " border-image: " ZY_PICTURE("Onglet-inactif.png") " 2 7 1 7 stretch stretch; color: #404040; " ZY_FONT
                                                                    " }"
                                                                    "QTabBar::tab:selected { border-image: " ZY_PICTURE(
                                                                        "Onglet-actif.png") " 2 7 1 7 stretch stretch;"
                                                                                            " color: black; }");
}

// The tab widget's pane and the placing of its tab bar.
QString ZyStylesheet::tabWidget()
{
    // The pane has only a 1px white top line. The tab bar moves down 1px, onto that line.
    return sheet("QTabWidget::pane { border: none; border-top: 1px solid white; }"
                 "QTabWidget::tab-bar { top: 1px; }");
}

// Table background only; headers take headerView's piece and scroll bars take scrollBar's.
QString ZyStylesheet::tableView()
{
    // Same value as the disabled plain text and tree background.
    return sheet("QTableView { background: #E4E4E4; }");
}

// Tool bar with the menu bar's background and no padding, so buttons sit against its edges.
QString ZyStylesheet::toolBar()
{
    // No font is set here; buttons on the bar take theirs from toolButton.
    return sheet("QToolBar { background: #A0A0A0; border: none; padding: 0px; }");
}

// Tool buttons drawn from pictures like push buttons. Auto-raise buttons and those inside date
// fields get their own rules.
QString ZyStylesheet::toolButton()
{
    // Auto-raise buttons drop the picture and are fixed at 18px square. Tool buttons inside a
    // QDateTimeEdit get wider minimums. Those whose popupMode property is 2, the value of
    // QToolButton::InstantPopup, get at least 80px.
    return sheet("QToolButton { border-image: " ZY_PICTURE(
        "toolButton.png") " 1 1 1 1 stretch stretch; border-width: 1px;"
                          " min-height: 18px; min-width: 20px; color: white; " ZY_FONT " }"
                          "QToolButton:pressed { border-image: " ZY_PICTURE(
                              "toolButton-pressed.png") " 1 1 1 1 stretch stretch; }"
                                                        "QToolButton:disabled { border-image: " ZY_PICTURE(
                                                            "toolButton-grey.png") " 1 1 1 1 stretch stretch;"
                                                                                   " font-weight: bold; color: "
                                                                                   "#a0a0a0; }"
                                                                                   "QToolButton:auto-raise { "
                                                                                   "border-image: none; border: none; "
                                                                                   "min-width: 18px; max-width: 18px;"
                                                                                   " min-height: 18px; max-height: "
                                                                                   "18px; }"
                                                                                   "QDateTimeEdit QToolButton { "
                                                                                   "min-width: 25px; }"
                                                                                   "QDateTimeEdit "
                                                                                   "QToolButton[popupMode=\"2\"] { "
                                                                                   "min-width: 80px; }");
}

// Tree rows, with their hover, selection and disabled looks.
QString ZyStylesheet::treeView()
{
    // The selected row's background has the same value as combo box selection and scroll bar
    // handles, so selection looks alike across widgets.
    return sheet("QTreeView { " ZY_FONT " }"
                 "QTreeView::item { height: 16px; }"
                 "QTreeView::item:hover { background: #F2FFFF; }"
                 "QTreeView::item:selected { background: #B2D0D8; color: black; }"
                 "QTreeView:disabled, QTreeView::item:disabled { background: #E4E4E4; }");
}
