// The program's sources read for files opened for writing: every save goes through the one
// writer, so any other place that opens a file to write is listed with its line.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Writes that are not saves, each with why; the writer itself opens the files.
const char *const kNotSaves[] = {
    "toolbox/ZyFileWriter.cpp", // the writer
};

// The text with its comments blanked (lines kept), so that a comment that names a way of writing
// is not taken for one.
QString withoutComments(const QString &text)
{
    static const QRegularExpression comments(R"re(//[^\n]*|/\*(?:.|\n)*?\*/)re");
    QString out = text;
    QRegularExpressionMatchIterator it = comments.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        for (qsizetype i = match.capturedStart(); i < match.capturedEnd(); ++i)
            if (out[i] != '\n')
                out[i] = ' ';
    }
    return out;
}

// Names declared with one of the types (objects, pointers, smart pointers, members) in the text.
QSet<QString> namesOfType(const QString &text, const QString &types)
{
    const QRegularExpression declared(QString(R"re(\b(?:%1)\b\s*>?\s*[*&]?\s*(\w+)\s*[;({=,)])re").arg(types));
    QSet<QString> names;
    QRegularExpressionMatchIterator it = declared.globalMatch(text);
    while (it.hasNext())
        names.insert(it.next().captured(1));
    return names;
}

// What follows the opening parenthesis at `at`, up to its match.
QString argumentsAt(const QString &text, qsizetype at)
{
    int depth = 0;
    for (qsizetype i = at; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return text.mid(at + 1, i - at - 1);
    }
    return text.mid(at + 1);
}

int lineAt(const QString &text, qsizetype offset)
{
    return int(text.left(offset).count('\n')) + 1;
}

// The lines of `text` that open a file for writing: a QSaveFile, a file stream, a QFile opened to
// write or append, fopen with a writing mode, a picture saved to a path. `declarations` is the text
// that declares its members (the header beside it), where those are declared.
QList<int> writingLines(const QString &source, const QString &declarations = QString())
{
    const QString text = withoutComments(source);
    const QString all = text + "\n" + withoutComments(declarations);
    QList<int> lines;
    const auto each = [&text](const QString &pattern, const std::function<bool(const QRegularExpressionMatch &)> &is,
                              QList<int> &found) {
        QRegularExpressionMatchIterator it =
            QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            if (is(match))
                found.append(lineAt(text, match.capturedStart()));
        }
    };
    const auto always = [](const QRegularExpressionMatch &) { return true; };
    each(R"re(^(?!\s*#).*\b(QSaveFile|std::ofstream|std::fstream)\b)re", always, lines);

    const QSet<QString> files = namesOfType(all, "QFile");
    const QRegularExpression writing(R"re(\b(WriteOnly|Append|ReadWrite)\b)re");
    each(R"re((?:\b(\w+)\s*(?:\.|->)|\bQFile\s*\([^;]*?\)\s*\.)\s*open\s*(\())re",
         [&](const QRegularExpressionMatch &m) {
             const bool isFile = m.captured(1).isEmpty() || files.contains(m.captured(1));
             return isFile && writing.match(argumentsAt(text, m.capturedStart(2))).hasMatch();
         },
         lines);

    each(R"re(\bfopen\s*\([^;]*?,\s*"([^"]*)")re",
         [](const QRegularExpressionMatch &m) { return m.captured(1).contains(QRegularExpression("[wa+]")); }, lines);

    const QSet<QString> pictures = namesOfType(all, "QImage|QPixmap");
    each(R"re(\b(\w+)\s*(?:\.|->)\s*save\s*(\())re",
         [&](const QRegularExpressionMatch &m) {
             // Saved into a device held in memory (&buffer) it is no file.
             return pictures.contains(m.captured(1)) &&
                    !argumentsAt(text, m.capturedStart(2)).trimmed().startsWith('&');
         },
         lines);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool listed(const QString &relative, const char *const *begin, const char *const *end)
{
    return std::any_of(begin, end, [&relative](const char *entry) {
        const QString place = QString::fromLatin1(entry);
        return place.endsWith('/') ? relative.startsWith(place) : relative == place;
    });
}

TEST(SavedFilesInSources, OnlyTheFileWriterOpensFilesForWriting)
{
    const QString root = QStringLiteral(BZK_SOURCE_DIR);
    QStringList found;
    int scanned = 0;
    for (const char *folder : {"app", "toolbox"}) {
        QDirIterator it(root + "/" + folder, {"*.cpp", "*.h", "*.c"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(root.size() + 1);
            ++scanned;
            if (listed(relative, std::begin(kNotSaves), std::end(kNotSaves)))
                continue;
            QString header;
            if (path.endsWith(".cpp"))
                header = readText(path.chopped(4) + ".h");
            for (const int line : writingLines(readText(path), header))
                found << QString("%1:%2").arg(relative).arg(line);
        }
    }
    EXPECT_GT(scanned, 100) << "the sources were not found under " << root.toStdString();
    found.sort();
    EXPECT_TRUE(found.isEmpty()) << "opened for writing outside ZyFileWriter:\n" << found.join('\n').toStdString();
}

// The reader itself, on the ways a file is opened for writing and on writes that are none.
TEST(SavedFilesInSources, EveryWayOfOpeningAFileForWritingIsFound)
{
    const struct {
        const char *name;
        const char *source;
        const char *header;
        QList<int> lines;
    } cases[] = {
        {"save file", "#include <QSaveFile>\nvoid f() {\n  QSaveFile file(path);\n}", "", {3}},
        {"file opened to write",
         "QFile file(path);\nif (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))",
         "",
         {2}},
        {"open over two lines", "QFile f(p);\nf.open(\n   QIODevice::ReadWrite);", "", {2}},
        {"member declared in the header", "m_log->open(QIODevice::Append);", "QFile *m_log = nullptr;", {1}},
        {"temporary", "QFile(path).open(QIODevice::WriteOnly);", "", {1}},
        {"file read", "QFile file(path);\nfile.open(QIODevice::ReadOnly);", "", {}},
        {"buffer in memory", "QBuffer buffer(&bytes);\nbuffer.open(QIODevice::WriteOnly);", "", {}},
        {"stream in memory", "QDataStream stream(&bytes, QIODevice::WriteOnly);", "", {}},
        {"fopen to write", "FILE *f = fopen(name, \"wb\");", "", {1}},
        {"fopen to append", "FILE *f = fopen(name, \"a\");", "", {1}},
        {"fopen to read", "FILE *f = fopen(name, \"rb\");", "", {}},
        {"picture to a path", "QImage image(8, 8, QImage::Format_RGB32);\nimage.save(path);", "", {2}},
        {"member picture to a path", "m_picture.save(path, \"PNG\");", "QPixmap m_picture;", {1}},
        {"picture into memory", "QImage image;\nimage.save(&buffer, \"PNG\");", "", {}},
        {"file stream", "std::ofstream out(name);", "", {1}},
        {"in a comment", "// QSaveFile file(path); file.open(QIODevice::WriteOnly)\n/* fopen(n, \"w\") */", "", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(writingLines(QString::fromLatin1(c.source), QString::fromLatin1(c.header)), c.lines) << c.name;
}

} // namespace
