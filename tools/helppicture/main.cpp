// Makes the help window's picture: builds the real main window on a small
// dictionary of its own, types "sharp" in the English-to-Pashto direction,
// grabs the window and draws the numbered callouts. Run it again whenever the
// main window's look changes:
//   varkelo-help-picture data/help.png
// With --window-only it writes the bare window, the README's picture:
//   varkelo-help-picture --window-only docs/main-window.png

#include <QApplication>
#include <QKeyEvent>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

#include "platform/fonts/FontSubstitutes.h"
#include "app/ExRichEdit.h"
#include "app/ProgramIcon.h"
#include "app/Unit1.h"
#include "HelpPicture.h"

using namespace varkelo;

namespace {

// Enough words around "Sharp" to fill both lists the way real lists do.
Dictionary pictureDictionary()
{
    Dictionary d;
    d.eword = {u"Shade",   u"Shadow",    u"Shake",   u"Shallow",  u"Shame", u"Shape", u"Share", u"Shark", u"Sharp",
               u"Sharpen", u"Sharpener", u"Sharply", u"Shatter",  u"Shave", u"Shawl", u"She",   u"Sheep", u"Sheet",
               u"Shelf",   u"Shell",     u"Shelter", u"Shepherd", u"Shine", u"Ship",  u"Shirt", u"Shoe"};
    d.pmean = {u"سيوری",  u"سيوری",     u"خوځول",
               u"کم ژور", u"شرم",       u"بڼه",
               u"برخه",   u"کوسه ماهي", u"تېره، تېز، هوښيار",
               u"تېرول",  u"تېروونکی",  u"په تېزۍ سره",
               u"ماتول",  u"خرييل",     u"شال",
               u"هغه",    u"پسه",       u"پاڼه",
               u"رف",     u"پوستکی",    u"پناه ځای",
               u"شپون",   u"ځلېدل",     u"بېړۍ",
               u"کميس",   u"بوټ"};
    d.pword = {u"اوبه", u"اور", u"اس",   u"باران", u"بوټی", u"پلار", u"پښه", u"تېره", u"ټول", u"ځای", u"څاڅکی",
               u"چرګ",  u"خور", u"ډوډۍ", u"ږيره",  u"ښار",  u"کور",  u"ګل",  u"لمر",  u"مور", u"ونه"};
    d.emean = {u"water", u"fire", u"horse", u"rain",   u"plant", u"father", u"foot",
               u"sharp", u"all",  u"place", u"drop",   u"hen",   u"sister", u"bread",
               u"beard", u"city", u"house", u"flower", u"sun",   u"mother", u"tree"};
    return d;
}

// Types as the keyboard does, so the search runs exactly as for a user.
void type(QWidget& box, const QString& text)
{
    for (const QChar letter : text) {
        const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter.toLower().unicode() - u'a'));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(letter));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(&box, &press);
        QApplication::sendEvent(&box, &release);
    }
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[])
{
    // The picture must not depend on the desktop the tool happens to run on.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTextStream errors(stderr);
    const QStringList arguments = QApplication::arguments();
    const bool windowOnly = arguments.size() == 3 && arguments.at(1) == QStringLiteral("--window-only");
    if (arguments.size() != 2 && !windowOnly) {
        errors << "usage: varkelo-help-picture [--window-only] OUTPUT.png\n";
        return 2;
    }
    const QString output = arguments.back();
    installFontSubstitutes();
    QApplication::setWindowIcon(programIcon());

    TForm1 form(pictureDictionary());
    form.show();
    QApplication::processEvents();
    form.re1->SetFocus();
    type(*form.re1, QStringLiteral("sharp"));

    const QImage picture =
        windowOnly ? form.grab().toImage().convertToFormat(QImage::Format_RGB888) : drawHelpPicture(form);
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        errors << output << ": cannot write the picture: " << file.errorString() << '\n';
        return 1;
    }
    return 0;
}
