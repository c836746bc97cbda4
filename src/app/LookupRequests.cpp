#include "app/LookupRequests.h"

#include "core/LookupText.h"
#include "platform/hotkey/GlobalShortcut.h"
#include "platform/lookup/SelectionText.h"
#include "platform/text/Utf16Text.h"
#include "app/Unit1.h"

namespace varkelo {

InstanceRequest LookupRequests::ofStart(const StartRequest& start, const std::string& activation)
{
    switch (start.lookup) {
    case StartRequest::LookupKind::Text: {
        const std::u16string text =
            cleanLookupText(toU16View(QString::fromStdString(start.text)), TForm1::kSearchLength);
        return {InstanceVerb::Lookup, toQString(text).toStdString(), activation};
    }
    case StartRequest::LookupKind::Selection: return {InstanceVerb::LookupSelection, {}, activation};
    case StartRequest::LookupKind::None: break;
    }
    return {start.startup ? InstanceVerb::Startup : InstanceVerb::Show, {}, activation};
}

LookupRequests::LookupRequests(TForm1& window) : QObject(&window), window_(window), selection_(new SelectionText(this))
{
    connect(selection_, &SelectionText::ready, &window_, &TForm1::SearchFor);
}

void LookupRequests::ListenForShortcut(const QKeySequence& sequence)
{
    if (!shortcut_) {
        shortcut_ = new GlobalShortcut(this);
        connect(shortcut_, &GlobalShortcut::activated, this, [this] { LookUpSelection(shortcut_->activationToken()); });
    }
    shortcut_->setKeySequence(sequence);
}

void LookupRequests::Obey(const InstanceRequest& request)
{
    const QString activation = QString::fromStdString(request.activation);
    switch (request.verb) {
    case InstanceVerb::Show: window_.BringToFront(activation); break;
    case InstanceVerb::Startup: break;
    case InstanceVerb::Lookup: window_.LookUp(QString::fromStdString(request.text), activation); break;
    case InstanceVerb::LookupSelection: LookUpSelection(activation); break;
    }
}

void LookupRequests::LookUpSelection(const QString& activation)
{
    window_.BringToFront(activation);
    selection_->read();
}

}  // namespace varkelo
