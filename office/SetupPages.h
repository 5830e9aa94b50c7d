// The settings dialog as tables: its pages, the rules of its text boxes, its option lists and the
// rows each page lays out. The dialog builds itself from these; nothing here makes a widget.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The object name of an element of a control array: ("txtUpdate", 5) gives "txtUpdate_5".
QString SetupControlName(const char* stem, int index);

struct SetupPage {
    QString key;        // the tree node's key, compared with letter case
    QString nodeText;   // the node's text
    QString panel;      // object name of the page panel
    QString title;      // caption of the page's title bar
    QString titlePanel; // object name of the title bar, where it has one
    QString heading;
    QString focus; // control that takes the focus when the page is shown; empty: unchanged
};

// The ten pages in tree order.
const std::vector<SetupPage>& SetupPageList();
// The page of a key as it stands (no trimming); null when none has it.
const SetupPage* FindSetupPage(const QString& key);

enum class BoxInput { Keep, Korean, English, Password };
enum class BoxFormat { None, BizNo, TelNo, Amount };
enum class BoxEnter { None, Next, Save, Postcode, FtpTest, ETaxSignUp, ReportSearch };
// The background a box shows when it has no focus: the window's or white, both of which turn to
// the focus colour while the box has the focus; the light grey of the boxes that keep theirs; or
// the plain look of a box with its own border and no focus colour.
enum class BoxColour { Window, White, Grey, Plain };

struct SetupBox {
    QString name;  // object name, e.g. "txtUpdate_0"
    QString frame; // the frame panel that draws its border; empty for a box with its own border
    int bytes = 0; // limit in bytes of the Korean code page; 0: none
    int chars = 0; // limit in characters; 0: none
    BoxInput input = BoxInput::Keep;
    BoxFormat format = BoxFormat::None;
    bool numKeys = false; // only "-", ".", "/" and digits
    bool multiLine = false;
    bool rightAlign = false;
    BoxColour colour = BoxColour::Window;
    BoxEnter enter = BoxEnter::None;
    QString next;  // where Enter goes for BoxEnter::Next
    int width = 0; // fixed width in pixels; 0: takes the row's room
};

const std::vector<SetupBox>& SetupBoxList();
const SetupBox* FindSetupBox(const QString& name);

struct SetupList {
    QString name;      // "CbRentType_0"
    QStringList items; // fixed items; empty for a code list
    int initial = 0;   // selection before any stored value is applied
    QString next;      // where Enter goes; empty: Enter is not handled
    QString codeGroup; // code lists: the BasicCode group ("15" customer levels, "01" partner kinds)
    QString caption;   // code lists: the heading entry
};

const std::vector<SetupList>& SetupListList();
const SetupList* FindSetupList(const QString& name);

enum class SetupWidget { Button, Check, Label, Picture };

// Buttons, check boxes and named labels with their captions.
struct SetupControl {
    QString name;
    SetupWidget widget;
    QString caption;
};

const std::vector<SetupControl>& SetupControlList();
const SetupControl* FindSetupControl(const QString& name);

// One row of a page: a caption on the left (a text, or the name of a check box or label of the
// control table), then its items from left to right. An item is a control's name, "note:" with a
// note, "label:" with a small caption, or "line" for a separator. A row without a caption starts
// at the left edge.
struct SetupRow {
    QString label;
    QStringList items;
};

const std::vector<SetupRow>& SetupPageRows(const QString& key);

// The SMS template of event 1 to 8 that a box shows while its column is empty.
QString DefaultSmsText(int event);
