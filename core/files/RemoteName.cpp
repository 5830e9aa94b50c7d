/*
 * Judges names from outside and builds local paths from the accepted ones. The checks return a
 * fault as a value, which NameFaultText turns into the user's message. The two folder functions
 * rest on the single-name check and answer a refusal with empty text, so a caller must test for
 * that before using the path. FileUnderFolder also resolves links on the disk, so its folder must
 * exist.
 */
#include "core/files/RemoteName.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

bool isControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }

bool hasControl(const QString& text) {
    for (QChar c : text) {
        if (isControl(c))
            return true;
    }
    return false;
}

// The Control Pictures block has a sign for each C0 control and DEL ("␍", "␊", "␀", "␡").
QString visible(const QString& name) {
    QString shown;
    shown.reserve(name.size());
    for (QChar c : name) {
        // CR, 0x0D, becomes 0x2400 + 0x0D = 0x240D. The C1 controls have no sign in that block and
        // show as U+FFFD.
        if (c.unicode() < 0x20)
            shown += QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            shown += QChar(0x2421);
        else if (isControl(c))
            shown += QChar(0xFFFD);
        else
            shown += c;
    }
    return shown;
}

} // namespace

NameFault CheckRemoteName(const QString& name) {
    // Comes before the blank test: trimmed() drops tabs and line ends as well, so a lone TAB would
    // otherwise be reported as Empty.
    if (hasControl(name))
        return NameFault::ControlChar;
    if (name.trimmed().isEmpty())
        return NameFault::Empty;
    if (name.contains(u'/') || name.contains(u'\\'))
        return NameFault::Separator;
    if (name == u"." || name == u"..")
        return NameFault::DotName;
    return NameFault::None;
}

NameFault CheckRemotePath(const QString& path) {
    return hasControl(path) ? NameFault::ControlChar : NameFault::None;
}

QString NameFaultText(const QString& name, NameFault fault) {
    const QString quoted = QLatin1Char('\'') + visible(name) + QLatin1Char('\'');
    switch (fault) {
    case NameFault::None: return QString();
    case NameFault::ControlChar:
        return quoted + QStringLiteral(" : 줄바꿈이나 제어 문자가 들어 있는 이름은 파일 서버에서 쓸 수 없습니다.");
    case NameFault::Separator:
        return quoted + QStringLiteral(" : '/' 나 '\\' 가 들어 있는 이름은 파일 이름으로 쓸 수 없습니다.");
    case NameFault::Empty:
    case NameFault::DotName: return quoted + QStringLiteral(" : 파일 이름으로 쓸 수 없는 이름입니다.");
    }
    return QString();
}

QString FileInFolder(const QString& folder, const QString& name) {
    if (CheckRemoteName(name) != NameFault::None)
        return QString();
    const QDir dir(folder);
    const QString path = dir.absoluteFilePath(name);
    // A name without separators or dot names cannot leave the folder; the check holds should that change.
    if (QFileInfo(path).absolutePath() != dir.absolutePath())
        return QString();
    return path;
}

QString FileUnderFolder(const QString& folder, const QString& relativePath) {
    if (relativePath.isEmpty() || relativePath.startsWith(u'/') || relativePath.contains(u'\\') ||
        (relativePath.size() > 1 && relativePath[1] == u':'))
        return QString();
    const QStringList steps = relativePath.split(u'/');
    for (const QString& step : steps) {
        // An empty step, as in "a//b" or after a closing "/", is refused as Empty. CheckRemoteName
        // lets blanks around a name pass, so they are refused here.
        if (CheckRemoteName(step) != NameFault::None || step != step.trimmed())
            return QString();
    }
    const QString base = QFileInfo(folder).canonicalFilePath();
    if (base.isEmpty())
        return QString();
    // Steps that exist already are followed as the system will follow them when the file is written.
    QString reached = base;
    for (int i = 0; i < steps.size(); ++i) {
        const QString next = reached + u'/' + steps[i];
        const QFileInfo info(next);
        // Below the first missing step nothing exists that could be a link, so the rest is joined
        // on unresolved. A link whose target is gone also fails exists(); isSymLink() keeps it out
        // of this branch, and its empty canonical path refuses it below.
        if (!info.exists() && !info.isSymLink()) {
            reached = reached + u'/' + QStringList(steps.mid(i)).join(u'/');
            break;
        }
        const QString canonical = info.canonicalFilePath();
        // The closing "/" on both sides makes whole names compare: with base "/data/app", a link
        // to "/data/app2" is refused although the bare text begins alike.
        if (canonical.isEmpty() || !QString(canonical + u'/').startsWith(QString(base + u'/')))
            return QString();
        reached = canonical;
    }
    // A link back to the folder itself passes the test above but names no file under it.
    return reached == base ? QString() : reached;
}
