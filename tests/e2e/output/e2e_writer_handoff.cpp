// The hand-off into LibreOffice Writer itself, on a profile of the test's own: the real grabbit
// hands the series to Writer, which the test then has save the new document through its own
// Save As dialog; the saved document's content.xml and pictures are read back. Writer started
// cold, and Writer already running with another document open, several times in a row. Skipped,
// with the reason, where Writer is missing.
#include <QDir>
#include <QImage>
#include <QXmlStreamReader>
#include <algorithm>

#include "tests/e2e/output/word_processor_test.h"
#include "tests/e2e/output/writer_profile.h"

namespace {

using namespace e2e;

// One paragraph of a saved document: its text, or the picture it holds.
struct Paragraph {
    QString text;
    bool picture = false;
    QString anchor;  // the picture's
    double widthInches = 0;
    double heightInches = 0;
    QString href;
};

double inches(const QString& length) {
    return length.endsWith(QStringLiteral("in")) ? length.chopped(2).toDouble() : -1;
}

// The paragraphs of the document body in order, with the spaces the format writes as elements.
std::vector<Paragraph> paragraphs(const QByteArray& contentXml) {
    std::vector<Paragraph> found;
    QXmlStreamReader xml(contentXml);
    bool inParagraph = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.qualifiedName();
        if (xml.isStartElement() && (name == u"text:p" || name == u"text:h")) {
            found.emplace_back();
            inParagraph = true;
        } else if (xml.isEndElement() && (name == u"text:p" || name == u"text:h")) {
            inParagraph = false;
        } else if (inParagraph && xml.isStartElement() && name == u"draw:frame") {
            const QXmlStreamAttributes a = xml.attributes();
            found.back().picture = true;
            found.back().anchor = a.value(QStringLiteral("text:anchor-type")).toString();
            found.back().widthInches = inches(a.value(QStringLiteral("svg:width")).toString());
            found.back().heightInches = inches(a.value(QStringLiteral("svg:height")).toString());
        } else if (inParagraph && xml.isStartElement() && name == u"draw:image") {
            found.back().href = xml.attributes().value(QStringLiteral("xlink:href")).toString();
        } else if (inParagraph && xml.isStartElement() && name == u"text:s") {
            const auto count = xml.attributes().value(QStringLiteral("text:c"));
            found.back().text += QString(count.isEmpty() ? 1 : count.toInt(), QLatin1Char(' '));
        } else if (inParagraph && xml.isStartElement() && name == u"text:tab") {
            found.back().text += QLatin1Char('\t');
        } else if (inParagraph && xml.isCharacters()) {
            found.back().text += xml.text();
        }
    }
    return found;
}

// Something is on the clipboard: more than the targets every owner answers.
bool clipboardHoldsData() {
    const QList<QByteArray> names = clipboard(QStringLiteral("TARGETS")).split('\n');
    return std::any_of(names.begin(), names.end(), [](const QByteArray& name) {
        return !name.isEmpty() && name != "TARGETS" && name != "TIMESTAMP" && name != "MULTIPLE";
    });
}

QByteArray unzipped(const QString& document, const QString& member) {
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), document, member}).out;
}

class WriterTest : public WordProcessorTest {
  protected:
    void SetUp() override {
        if (!WriterProfile::installed())
            GTEST_SKIP() << "LibreOffice Writer is not installed (" << kWriterProgram.toStdString()
                         << "); install libreoffice-writer to run this check";
        profile = std::make_unique<WriterProfile>(folder.file(QStringLiteral("writer-profile")));
        // The temporary folder of grabbit, and of the Writer it starts, is the test's own.
        QDir().mkpath(folder.file(QStringLiteral("tmp")));
        qputenv("TMPDIR", folder.file(QStringLiteral("tmp")).toUtf8());
        writer = WriterProfile::commandLine(profile->freshCopy());
    }
    void TearDown() override {
        for (const QString& window : visibleWindows(kWriterWindows))
            WriterProfile::kill(window);
        qunsetenv("TMPDIR");
    }
    // The documents grabbit wrote for Writer and has not removed yet.
    QStringList seriesDocuments() const {
        return QDir(folder.file(QStringLiteral("tmp")))
            .entryList({QStringLiteral("grabbit-series-*")}, QDir::Files | QDir::Hidden);
    }
    // Writer on the test's profile with another document open, as a user has it; its window.
    std::optional<QString> openOtherDocument() {
        folder.write(QStringLiteral("other.txt"), "another document\r\n");
        QStringList arguments = QProcess::splitCommand(writer);
        const QString program = arguments.takeFirst();
        QProcess::startDetached(program, arguments << folder.file(QStringLiteral("other.txt")));
        return waitForWindow(QStringLiteral("^other\\.txt") + kWriterWindows, 120s);
    }
    // Chooses the series command, and waits for the new document's window and for the
    // hand-off to leave the clipboard empty.
    std::optional<QString> handOffSeries(const QString& main) {
        const QStringList before = visibleWindows(kWriterWindows);
        chooseUtilitiesItem(main, "InsertDoc");
        const auto document =
            waitForNewWindow(QStringLiteral("^Untitled [0-9]+") + kWriterWindows, before, 120s);
        EXPECT_TRUE(document) << "no new document in Writer";
        EXPECT_TRUE(waitUntil([] { return !clipboardHoldsData(); }))
            << "the clipboard is not left empty";
        // Each stays for Writer until the next series: they do not pile up.
        EXPECT_EQ(seriesDocuments().size(), 1) << seriesDocuments().join(u' ').toStdString();
        return document;
    }
    // Has Writer save the document through its Save As dialog; true once the file is whole.
    bool save(const QString& window, const QString& path) const {
        pressKeys(window, {QStringLiteral("ctrl+shift+s")});
        const auto saveAs = waitForNewWindow(QStringLiteral("^Save"), {window}, 60s);
        if (!saveAs)
            return false;
        // The file name field has the focus; its proposal is replaced by the typed name.
        pressKeys(*saveAs, {QStringLiteral("ctrl+a")});
        typeText(path);
        pressKeys({QStringLiteral("Return")});
        return waitUntil([&] { return !unzipped(path, QStringLiteral("content.xml")).isEmpty(); },
                         60s);
    }
    // The saved document holds exactly the series, picture and name in turn, then the marker.
    void expectSeries(const QString& document, const std::vector<QImage>& sources) const {
        const std::vector<Paragraph> body =
            paragraphs(unzipped(document, QStringLiteral("content.xml")));
        ASSERT_EQ(body.size(), sources.size() * 2 + 1) << document.toStdString();
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const Paragraph& picture = body[2 * i];
            const Paragraph& name = body[2 * i + 1];
            const QImage& source = sources[i];
            const int number = static_cast<int>(i) + 1;
            ASSERT_TRUE(picture.picture) << "paragraph " << 2 * i << " holds no picture";
            EXPECT_EQ(picture.anchor, QStringLiteral("as-char")) << number;
            EXPECT_TRUE(picture.text.isEmpty()) << picture.text.toStdString();
            // The natural size at the session's 96 dots an inch.
            EXPECT_NEAR(picture.widthInches * 96, source.width(), 0.5) << number;
            EXPECT_NEAR(picture.heightInches * 96, source.height(), 0.5) << number;
            const QImage stored = QImage::fromData(unzipped(document, picture.href));
            EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), source) << number;
            EXPECT_FALSE(name.picture);
            EXPECT_EQ(name.text, folder.file(QStringLiteral("screen%1.BMP").arg(number)));
        }
        EXPECT_FALSE(body.back().picture);
        EXPECT_EQ(body.back().text, kMarker.mid(5));
    }
    // Four pictures, each of its own size and colours.
    std::vector<QImage> writeFourPictures() const { return writeSeries({1, 2, 3, 4}); }

    std::unique_ptr<WriterProfile> profile;
    QString writer;
};

TEST_F(WriterTest, AColdWriterGetsTheSeriesPictureAndNameInTurnThenTheMarker) {
    const std::vector<QImage> sources = writeFourPictures();
    const QString main = start(folder.file(QStringLiteral("screen.TXT")), writer);
    ASSERT_FALSE(main.isEmpty());
    const auto document = handOffSeries(main);
    ASSERT_TRUE(document);
    const QString saved = folder.file(QStringLiteral("series.odt"));
    ASSERT_TRUE(save(*document, saved));
    expectSeries(saved, sources);
}

TEST_F(WriterTest, AWriterThatRunsWithAnotherDocumentGetsEverySeriesInANewDocument) {
    const std::vector<QImage> sources = writeFourPictures();
    const auto other = openOtherDocument();
    ASSERT_TRUE(other) << "Writer did not open the other document";
    const QString main = start(folder.file(QStringLiteral("screen.TXT")), writer);
    ASSERT_FALSE(main.isEmpty());
    // Five runs in a row, each into a new document of the same Writer.
    for (int run = 1; run <= 5; ++run) {
        const auto document = handOffSeries(main);
        ASSERT_TRUE(document) << "run " << run;
        const QString saved = folder.file(QStringLiteral("series%1.odt").arg(run));
        ASSERT_TRUE(save(*document, saved)) << "run " << run;
        expectSeries(saved, sources);
    }
    EXPECT_FALSE(windowGone(*other));
}

TEST_F(WriterTest, TheTextFileOpensInAColdWriterAndInOneThatRuns) {
    // Doubled letters and the characters of the key notation, as they are.
    const QString textFile = folder.file(QStringLiteral("log (copied) + bookkeeping.TXT"));
    folder.write(QStringLiteral("log (copied) + bookkeeping.TXT"), "copied by hand\r\n");
    const QString title =
        QStringLiteral("^log \\(copied\\) \\+ bookkeeping\\.TXT") + kWriterWindows;
    const QString main = start(textFile, writer);
    ASSERT_FALSE(main.isEmpty());
    chooseUtilitiesItem(main, "ViewATF");
    // Writer names its window after the document it opened.
    const auto cold = waitForWindow(title, 120s);
    ASSERT_TRUE(cold) << "a cold Writer did not open the text file";
    WriterProfile::kill(*cold);

    // A killed Writer leaves its profile and the file locked, and would ask about the lock: the
    // running one starts on a fresh copy of the profile, and the file's lock goes.
    QFile::remove(folder.file(QStringLiteral(".~lock.log (copied) + bookkeeping.TXT#")));
    writer = WriterProfile::commandLine(profile->freshCopy());
    folder.write(QStringLiteral("wordpath.txt"), "\"" + writer.toUtf8() + "\"\r\n");
    const auto other = openOtherDocument();
    ASSERT_TRUE(other) << "Writer did not open the other document";
    chooseUtilitiesItem(main, "ViewATF");
    EXPECT_TRUE(waitForWindow(title, 120s)) << "the running Writer did not open the text file";
    EXPECT_FALSE(windowGone(*other));
}

}  // namespace
