#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/AtomicFile.h"
#include "core/DictionaryImageWriter.h"
#include "core/UserDictionary.h"
#include "platform/controls/TTntListBox.h"
#include "platform/rich/TTntRichEdit.h"
#include "app/DeferredStart.h"
#include "app/ExRichEdit.h"
#include "app/LookupRequests.h"
#include "app/Unit1.h"
#include "../platform/StandardErrorCapture.h"

using namespace varkelo;
namespace fs = std::filesystem;

namespace {

// "ap" finds the second row, whose meaning carries `tag`.
std::string taggedImage(const std::u16string& tag)
{
    Dictionary d;
    d.eword = {u"zebra", u"ap" + tag, u"apple"};
    d.pmean = {u"z", u"pm-" + tag, u"pm-apple"};
    d.pword = {u"\u0698", u"\u0628\u0644", u"\u0628\u0644\u0627"};
    d.emean = {u"zh", u"em-bal", u"em-bala"};
    return writeDictionaryImage(d);
}

}  // namespace

// The work a start leaves until its window has painted: the checked file's
// record, the dictionary watch and the shortcut's setting and set-up.
class DeferredStartTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir root_;
    fs::path imageFile_;
    fs::path recordFile_;
    std::string builtIn_;

    UserDictionary dictionary() const
    {
        return UserDictionary({{imageFile_, true}}, std::as_bytes(std::span(builtIn_)),
                              CheckedImageRecord(recordFile_));
    }

    static void install(const fs::path& file, std::string_view image)
    {
        std::string fault;
        QVERIFY2(writeFileAtomically(file, image, fault), fault.c_str());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(root_.isValid());
        const fs::path root = root_.path().toStdString();
        imageFile_ = root / "dictionary.vkd";
        recordFile_ = root / "cache/varkelo/checked-dictionaries";
        builtIn_ = taggedImage(u"built");
        // A setting the shortcut's set-up refuses on standard error: the sign that it has run.
        fs::create_directories(root / "config/varkelo");
        std::ofstream(root / "config/varkelo/varkelo.conf") << "[Shortcuts]\nLookUpSelection=Q\n";
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
    }

    void init()
    {
        fs::remove_all(recordFile_.parent_path());
        install(imageFile_, taggedImage(u"file"));
    }

    // Keys typed before the deferred work search as ever; the work then
    // happens once the first frame is out, without anything else asked.
    void typingBeforeTheDeferredWork()
    {
        const UserDictionary user = dictionary();
        LoadedDictionary loaded = user.load(RecordWrite::Later);
        QVERIFY(loaded.unrecorded.has_value());
        QVERIFY(!fs::exists(recordFile_));
        TForm1 form(std::move(loaded.image));
        auto* lookups = new LookupRequests(form);
        StandardErrorCapture errors;
        auto* deferred = new DeferredStart(form, user, std::move(loaded), *lookups);
        QSignalSpy finished(deferred, &DeferredStart::finished);

        // Sent straight to the box: no turn of the event loop, so no paint yet.
        QTest::keyClicks(form.re1, QStringLiteral("ap"));
        QCOMPARE(form.eword->ItemIndex(), 1);
        QVERIFY(form.reMean->toPlainText().contains(QStringLiteral("pm-file")));
        QCOMPARE(finished.count(), 0);
        QVERIFY(!fs::exists(recordFile_));

        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(fs::exists(recordFile_));
        QVERIFY(errors.text().contains(QStringLiteral("LookUpSelection: \"Q\"")));
        // The watch is on: a new file is taken up, the typed text kept.
        install(imageFile_, taggedImage(u"new"));
        QTRY_VERIFY(form.reMean->toPlainText().contains(QStringLiteral("pm-new")));
        QCOMPARE(form.re1->Text(), QStringLiteral("ap"));
    }

    // A file replaced after the start's load but before the watch began is
    // taken up when the watch begins.
    void changedBeforeTheWatchBegan_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << "none"
                              << "pm-file";
        QTest::newRow("replaced") << "replaced"
                                  << "pm-new";
    }

    void changedBeforeTheWatchBegan()
    {
        QFETCH(QString, change);
        QFETCH(QString, shown);
        const UserDictionary user = dictionary();
        LoadedDictionary loaded = user.load(RecordWrite::Later);
        TForm1 form(std::move(loaded.image));
        auto* lookups = new LookupRequests(form);
        StandardErrorCapture errors;
        QTest::keyClicks(form.re1, QStringLiteral("ap"));
        if (change == "replaced")
            install(imageFile_, taggedImage(u"new"));
        auto* deferred = new DeferredStart(form, user, std::move(loaded), *lookups);
        QSignalSpy finished(deferred, &DeferredStart::finished);
        QTRY_COMPARE(finished.count(), 1);
        QTRY_VERIFY(form.reMean->toPlainText().contains(shown));
        QCOMPARE(form.re1->Text(), QStringLiteral("ap"));
    }

    // A log-in start shows no window to paint: the work begins all the same.
    void startedHidden()
    {
        const UserDictionary user = dictionary();
        LoadedDictionary loaded = user.load(RecordWrite::Later);
        TForm1 form(std::move(loaded.image), TForm1::Start::AtLogIn);
        auto* lookups = new LookupRequests(form);
        StandardErrorCapture errors;
        auto* deferred = new DeferredStart(form, user, std::move(loaded), *lookups);
        QSignalSpy finished(deferred, &DeferredStart::finished);
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(fs::exists(recordFile_));
    }
};

QTEST_MAIN(DeferredStartTest)
#include "DeferredStartTest.moc"
