// The help viewer's topics, its start token and its page addresses.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

struct HelpTopic {
    QString key; // "A000"; the page is the key + ".htm"
    QString caption;
    QString parent; // empty for the ten roots
    int image = 0;  // 1 a root, 3 a topic, 4 the update topic
};

// The 42 topics in the order the tree adds them: each root, then its children.
const QList<HelpTopic>& HelpTopics();
// The topic made visible when the tree is built (its root opens).
inline const QString kHelpVisibleTopic = QStringLiteral("A005");
inline const QString kHelpFirstTopic = QStringLiteral("A000");

// The installation's HELPTOKEN and HELPURL ([Install] of Orvessa.conf).
struct HelpSettings {
    QString token;
    QString baseUrl;
};
HelpSettings ReadHelpSettings();

// Whether the arguments, joined by a blank and trimmed, are the token exactly (letter case counts).
// A token that is not five letters and four digits starts nothing, nor does a line that holds a
// control character or "■".
bool IsHelpStartLine(const QStringList& arguments, const QString& token);
// The base address + the key + ".htm"; invalid for a key that is no topic, or a base that is not
// http(s) (a "/" is put between when the base lacks its last one).
QUrl HelpPageUrl(const QString& baseUrl, const QString& key);
