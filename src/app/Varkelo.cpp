#include <QApplication>

#include "core/BuiltInDictionary.h"
#include "core/CommandLine.h"
#include "core/Environment.h"
#include "core/InstanceRequest.h"
#include "core/UserDictionary.h"
#include "core/Version.h"
#include "platform/fonts/FontConfigWarmUp.h"
#include "platform/fonts/FontSubstitutes.h"
#include "platform/instance/SingleInstance.h"
#include "platform/instance/TerminationSignals.h"
#include "platform/shell/AccessibleRoles.h"
#include "platform/shell/ParentConsole.h"
#include "app/DeferredStart.h"
#include "app/DictionaryWarning.h"
#include "app/LookupRequests.h"
#include "app/ProgramIcon.h"
#include "app/Unit1.h"

int main(int argc, char* argv[])
{
    varkelo::attachParentConsole();
    // Answered before Qt starts, so that they need no display.
    varkelo::StartRequest start;
    if (const auto status = varkelo::answerBeforeStart({argv + 1, argv + argc}, start))
        return *status;
    // Read before Qt starts, which takes it for its own first window.
    const std::string activation = varkelo::launchActivation(varkelo::processEnvironment);
    // Started again while a copy runs, the program hands that copy its
    // request and ends; a log-in start (/startup) leaves the running copy
    // alone. This comes before the application object, whose connection to
    // the display would be most of a second start's cost.
    const varkelo::InstanceRequest instanceRequest =
        varkelo::startInstanceRequest(start, activation, varkelo::TForm1::kSearchLength);
    varkelo::SingleInstance runningCopy;
    if (runningCopy.HandOff(instanceRequest))
        return 0;

    // Beside the display's connection, which does not need it.
    varkelo::FontConfigWarmUp fontConfiguration;
    QApplication application(argc, argv);
    // The name gives the windows their class ("Varkelo", the entry's
    // StartupWMClass). No display name: Qt would append it to every other
    // window's title, and the help window's reads "Help" alone.
    QApplication::setApplicationName(QStringLiteral("Varkelo"));
    QApplication::setDesktopFileName(QStringLiteral("org.varkelo.Varkelo"));
    QApplication::setWindowIcon(varkelo::programIcon());
    varkelo::installFontSubstitutes();
    varkelo::installAccessibleRoles();

    runningCopy.Serve();
    // A session's end or a Ctrl+C ends the program as Exit does, so that its socket goes with it.
    varkelo::TerminationSignals termination;
    // A user's own dictionary image if there is one; the built-in one otherwise.
    const auto userDictionary =
        varkelo::UserDictionary::of(std::nullopt, varkelo::processEnvironment, varkelo::builtInDictionaryImage());
    varkelo::LoadedDictionary dictionary = userDictionary.load(varkelo::RecordWrite::Later);
    fontConfiguration.Wait();
    if (!dictionary.fault.empty())
        varkelo::warnOfDictionaryFault(dictionary.fault);
    // The main window decides in its own start-up whether it shows; only a look-up below shows it too.
    varkelo::TForm1 Form1(std::move(dictionary.image),
                          start.startup ? varkelo::TForm1::Start::AtLogIn : varkelo::TForm1::Start::ByUser);
    auto* lookups = new varkelo::LookupRequests(Form1);
    QObject::connect(&runningCopy, &varkelo::SingleInstance::requestReceived, lookups, &varkelo::LookupRequests::Obey);
    // With no copy running, this start does its own look-up.
    if (start.lookup != varkelo::StartRequest::LookupKind::None)
        lookups->Obey(instanceRequest);
    new varkelo::DeferredStart(Form1, userDictionary, std::move(dictionary), *lookups);
    QObject::connect(&termination, &varkelo::TerminationSignals::received, &Form1, &varkelo::TForm1::Exit);
    return QApplication::exec();
}
