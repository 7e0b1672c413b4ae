// Every text the program shows has a finished French translation that keeps the source's
// placeholders, links and accelerator. The translation files are refreshed from the sources on copies
// first, so a text added without its French fails here.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// One translation read from a .ts file: its context name, its source text, the type attribute of
// its translation element ("unfinished", "vanished", "obsolete" or empty) and whether it has
// plural forms.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString type;
    bool numerus = false;
};

// A translation group: the stem of a .ts list file in the groups directory, the matching
// ".sources" file handed to lupdate, and the French .ts files that list names.
struct Group {
    QString name;
    QString sourcesList;
    QStringList frenchFiles;
};

// A file that can't be opened gives an empty list, and blank lines are dropped.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

std::vector<Group> groups()
{
    std::vector<Group> found;
    const QDir dir(QStringLiteral(BZK_TRANSLATION_GROUPS_DIR));
    for (const QString &entry : dir.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name)) {
        // For "app.ts" the name is "app" and the sources list is "app.sources" in the same
        // directory; each line of the list file is a translation file path, and only those ending
        // in "_fr.ts" are kept.
        Group group{entry.chopped(3), dir.filePath(entry.chopped(3) + ".sources"), {}};
        for (const QString &ts : linesOf(dir.filePath(entry)))
            if (ts.endsWith(QStringLiteral("_fr.ts")))
                group.frenchFiles << ts;
        found.push_back(group);
    }
    return found;
}

std::vector<Message> readMessages(const QString &path)
{
    std::vector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        // A context's name element comes before its messages, so every message takes the latest
        // context name read.
        if (name == QLatin1String("name"))
            context = xml.readElementText();
        else if (name == QLatin1String("message")) {
            // Each message starts afresh, keeping only the current context and the numerus flag.
            message = Message{context, {}, {}, {}, xml.attributes().value("numerus") == QLatin1String("yes")};
        } else if (name == QLatin1String("source"))
            message.source = xml.readElementText();
        else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value("type").toString();
            // IncludeChildElements makes the texts of plural forms part of the translation, so a
            // plural message with filled forms is not empty; the message is stored once its
            // translation is read.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages.push_back(message);
        }
    }
    return messages;
}

// The refreshed copy of a translation file: what it would hold after `update_translations`.
QString refreshedCopy(const QString &ts, const QString &sourcesList, const QTemporaryDir &dir)
{
    // lupdate works on a copy in the temporary directory so the checked-in files stay untouched;
    // an older copy is removed first because QFile::copy does not overwrite.
    const QString copy = dir.filePath(QFileInfo(ts).fileName());
    QFile::remove(copy);
    if (!QFile::copy(ts, copy))
        return {};
    QProcess lupdate;
    // The '@' argument makes lupdate read its list of sources from that file, and no locations are
    // written.
    lupdate.start(QStringLiteral(BZK_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"), '@' + sourcesList,
                   QStringLiteral("-ts"), copy});
    // A process that fails, runs past a minute or exits nonzero gives an empty path, which the
    // test reports as an lupdate failure.
    if (!lupdate.waitForFinished(60000) || lupdate.exitCode() != 0)
        return {};
    return copy;
}

QStringList sorted(const QRegularExpression &pattern, const QString &text)
{
    QStringList found;
    // All matches, sorted, so the comparison ignores order: "%1 of %2" and "%2 sur %1" both give
    // ["%1", "%2"].
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// What a translation must keep of its source: placeholders, link targets, one accelerator.
QString lostMarks(const Message &m)
{
    static const QRegularExpression placeholder(QStringLiteral("%(L?\\d+|n)"));
    static const QRegularExpression link(QStringLiteral("href=[\"'][^\"']*[\"']"));
    if (sorted(placeholder, m.source) != sorted(placeholder, m.translation))
        return QStringLiteral("placeholders differ");
    if (sorted(link, m.source) != sorted(link, m.translation))
        return QStringLiteral("links differ");
    const auto accelerators = [](const QString &text) {
        QString plain = text;
        // "&&" is a literal ampersand and entities such as "&amp;" are not accelerators, so both
        // go before counting: "&Save && &amp;close" counts 1.
        plain.remove(QStringLiteral("&&"));
        static const QRegularExpression entity(QStringLiteral("&[a-zA-Z]+;|&#\\d+;"));
        plain.remove(entity);
        return plain.count('&');
    };
    if (accelerators(m.source) != accelerators(m.translation))
        return QStringLiteral("accelerators differ");
    return {};
}

TEST(Translations, EveryTextHasAFinishedFrenchTranslationKeepingItsMarks)
{
    const std::vector<Group> all = groups();
    ASSERT_FALSE(all.empty()) << "no translation group in " << BZK_TRANSLATION_GROUPS_DIR;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Group &group : all) {
        for (const QString &ts : group.frenchFiles) {
            const QString copy = refreshedCopy(ts, group.sourcesList, dir);
            ASSERT_FALSE(copy.isEmpty()) << "lupdate failed on " << ts.toStdString();
            QStringList faults;
            for (const Message &m : readMessages(copy)) {
                // Texts lupdate found gone from the sources are not checked.
                if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
                    continue;
                QString fault;
                if (m.type == QLatin1String("unfinished"))
                    fault = QStringLiteral("unfinished");
                else if (m.translation.isEmpty())
                    fault = QStringLiteral("empty");
                else if (!m.numerus)
                    fault = lostMarks(m);
                if (!fault.isEmpty())
                    faults << QStringLiteral("  %1 [%2] \"%3\"").arg(fault, m.context, m.source);
            }
            // One expectation per French file, so every faulty file is reported in a single run.
            EXPECT_TRUE(faults.isEmpty())
                << QFileInfo(ts).fileName().toStdString() << ", " << faults.size() << " text(s):\n"
                << faults.join('\n').toStdString()
                << "\nRefresh with `cmake --build build --target update_translations`"
                   " and translate them.";
        }
    }
}

} // namespace
