#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "core/AtomicFile.h"
#include "core/DictionaryImageWriter.h"
#include "core/DictionaryLoader.h"
#include "core/UserDictionary.h"
#include "platform/controls/TTntListBox.h"
#include "platform/rich/TTntRichEdit.h"
#include "platform/text/Utf16Text.h"
#include "app/DictionarySwitcher.h"
#include "app/ExRichEdit.h"
#include "app/Unit1.h"

using namespace varkelo;
namespace fs = std::filesystem;

namespace {

// A dictionary whose first matches for "ap" and for "بل" carry `tag`, in
// the second row, so the window shows which dictionary answers.
Dictionary taggedDictionary(const std::u16string& tag)
{
    Dictionary d;
    d.eword = {u"zebra", u"ap" + tag, u"apple"};
    d.pmean = {u"z", u"pm-" + tag, u"pm-apple"};
    d.pword = {u"\u0698", u"\u0628\u0644" + tag, u"\u0628\u0644\u0627"};
    d.emean = {u"zh", u"em-" + tag, u"em-bala"};
    return d;
}

// The image of `dictionary` with one byte of its text changed: the full check refuses it.
std::string damagedImage(const Dictionary& dictionary)
{
    std::string image = writeDictionaryImage(dictionary);
    image[image.size() - 8] = static_cast<char>(image[image.size() - 8] ^ 0x55);
    return image;
}

QMessageBox* shownWarning()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            return box;
    }
    return nullptr;
}

}  // namespace

// The running window taking up dictionary files installed, damaged and
// removed, as a fresh start would load them, without losing what it shows.
class LiveDictionaryTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir root_;
    fs::path ownFile_;
    fs::path systemFile_;
    std::string builtInImage_;
    std::vector<DictionaryCandidate> candidates_;
    std::unique_ptr<TForm1> form_;

    // The window on what a start loads now, watching the files from then on.
    void start()
    {
        const UserDictionary dictionary(candidates_, std::as_bytes(std::span(builtInImage_)));
        LoadedDictionary loaded = dictionary.load();
        form_ = std::make_unique<TForm1>(std::move(loaded.image));
        new DictionarySwitcher(*form_, dictionary, loaded);
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    static void install(const fs::path& file, std::string_view image)
    {
        fs::create_directories(file.parent_path());
        std::string fault;
        QVERIFY2(writeFileAtomically(file, image, fault), fault.c_str());
    }

    QString panel() const { return form_->reMean->toPlainText(); }

    // Waits until the panel shows the tagged entry of the direction in use,
    // then checks that the window kept the typed text and the direction,
    // and that the list shows the new dictionary with its match selected.
    void expectShown(const QString& tag, bool pashto, const QString& typed)
    {
        const QString meaning = (pashto ? QStringLiteral("em-") : QStringLiteral("pm-")) + tag;
        QTRY_VERIFY_WITH_TIMEOUT(panel().contains(meaning), 5000);
        QCOMPARE(form_->re1->Text(), typed);
        QCOMPARE(form_->pashtoToEnglish, pashto);
        QCOMPARE(form_->TntRadioButton2->isChecked(), pashto);
        TTntListBox* list = pashto ? form_->pword : form_->eword;
        QCOMPARE(list->ItemIndex(), 1);
        QVERIFY(list->model()->index(1, 0).data().toString().endsWith(tag));
    }

    static void closeWarning(QMessageBox* box) { box->button(QMessageBox::Ok)->click(); }

private slots:
    void init()
    {
        QVERIFY(root_.isValid());
        const fs::path root = root_.path().toStdString();
        fs::remove_all(root / "data");
        fs::remove_all(root / "system");
        ownFile_ = root / "data/varkelo/dictionary.vkd";
        systemFile_ = root / "system/varkelo/dictionary.vkd";
        builtInImage_ = writeDictionaryImage(taggedDictionary(u"built"));
        const EnvironmentReader environment = [root](const char* name) -> std::optional<std::string> {
            if (std::string_view(name) == "XDG_DATA_HOME")
                return (root / "data").string();
            if (std::string_view(name) == "XDG_DATA_DIRS")
                return (root / "system").string();
            return std::nullopt;
        };
        candidates_ = dictionaryCandidates(std::nullopt, environment, XdgFolders::of(environment));
    }

    void cleanup()
    {
        form_.reset();
        while (QMessageBox* box = shownWarning())
            closeWarning(box);
    }

    void followsInstalledDamagedAndRemovedFiles_data()
    {
        QTest::addColumn<bool>("pashto");
        QTest::addColumn<QString>("typed");
        QTest::newRow("English to Pashto") << false << QStringLiteral("ap");
        QTest::newRow("Pashto to English") << true << QStringLiteral("\u0628\u0644");
    }

    // The folders do not exist at start, so the first install also shows
    // that a folder made later is watched; the user's folder is removed and
    // made again later on.
    void followsInstalledDamagedAndRemovedFiles()
    {
        QFETCH(bool, pashto);
        QFETCH(QString, typed);
        start();
        (pashto ? form_->TntRadioButton2 : form_->TntRadioButton1)->setChecked(true);
        form_->re1->insertPlainText(typed);
        expectShown(QStringLiteral("built"), pashto, typed);

        install(ownFile_, writeDictionaryImage(taggedDictionary(u"own")));
        expectShown(QStringLiteral("own"), pashto, typed);

        install(systemFile_, writeDictionaryImage(taggedDictionary(u"system")));
        install(ownFile_, damagedImage(taggedDictionary(u"damaged")));
        QTRY_VERIFY_WITH_TIMEOUT(shownWarning(), 5000);
        QVERIFY(shownWarning()->text().contains(QString::fromStdString(ownFile_.string())));
        QVERIFY(shownWarning()->text().contains(QStringLiteral("dictionary in use stays")));
        closeWarning(shownWarning());
        expectShown(QStringLiteral("own"), pashto, typed);
        QCOMPARE(form_->dictionary().eword()[1], u"apown");

        fs::remove_all(ownFile_.parent_path());
        expectShown(QStringLiteral("system"), pashto, typed);

        fs::remove(systemFile_);
        expectShown(QStringLiteral("built"), pashto, typed);

        // Its folder went with the file and comes back with the next install.
        install(ownFile_, writeDictionaryImage(taggedDictionary(u"again")));
        expectShown(QStringLiteral("again"), pashto, typed);
        QVERIFY(!shownWarning());
    }

    // With nothing typed the panel showed an entry picked from the list; the
    // new list has no selection, so the panel shows nothing rather than an
    // entry the dictionary may no longer hold. The list is replaced as a
    // program replaces items: at the top, and without clicked.
    void withNothingTypedTheListStartsAtTheTopAndThePanelEmpties()
    {
        Dictionary longer = taggedDictionary(u"built");
        for (int i = 0; i < 200; ++i) {
            longer.eword.push_back(u"word" + QString::number(i).toStdU16String());
            longer.pmean.push_back(u"meaning" + QString::number(i).toStdU16String());
        }
        builtInImage_ = writeDictionaryImage(longer);
        start();
        form_->eword->SetItemIndex(190);
        form_->getEMean(190);
        QVERIFY(form_->eword->verticalScrollBar()->value() > 0);
        QVERIFY(panel().contains(QStringLiteral("meaning187")));
        QSignalSpy clicks(form_->eword, &TTntListBox::clicked);

        install(ownFile_, writeDictionaryImage(taggedDictionary(u"own")));
        QTRY_COMPARE_WITH_TIMEOUT(form_->eword->Count(), 3, 5000);
        QCOMPARE(form_->eword->ItemIndex(), -1);
        QCOMPARE(form_->eword->verticalScrollBar()->value(), 0);
        QVERIFY(panel().isEmpty());
        QVERIFY(form_->reMean->accessibleDescription().isEmpty());
        QCOMPARE(clicks.count(), 0);
    }

    // A damaged file warned of at start is not warned of again when another
    // file changes, but a different damaged file in its place is.
    void warnsOnceForEachDamagedFile()
    {
        install(ownFile_, damagedImage(taggedDictionary(u"first")));
        start();
        install(systemFile_, writeDictionaryImage(taggedDictionary(u"system")));
        QTest::qWait(1000);
        QVERIFY(!shownWarning());
        QCOMPARE(form_->dictionary().eword()[1], u"apbuilt");

        install(ownFile_, damagedImage(taggedDictionary(u"second")));
        QTRY_VERIFY_WITH_TIMEOUT(shownWarning(), 5000);
        QCOMPARE(form_->dictionary().eword()[1], u"apbuilt");
    }
};

QTEST_MAIN(LiveDictionaryTest)
#include "LiveDictionaryTest.moc"
