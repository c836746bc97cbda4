#include "app/LookupRequests.h"

#include "core/LookupText.h"
#include "platform/hotkey/GlobalShortcut.h"
#include "platform/lookup/SelectionText.h"
#include "platform/text/Utf16Text.h"
#include "app/Unit1.h"

namespace varkelo {

LookupRequests::LookupRequests(TForm1& window) : QObject(&window), window_(window), selection_(new SelectionText(this))
{
    connect(selection_, &SelectionText::ready, this, &LookupRequests::searchForSelected);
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
    case InstanceVerb::Lookup: lookUp(request.text, activation); break;
    case InstanceVerb::LookupSelection: LookUpSelection(activation); break;
    }
}

// The sender cleaned the text and the wire proved it valid UTF-8 without
// control characters; only a peer of another kind sends more than the box
// holds, and is not obeyed.
void LookupRequests::lookUp(const std::string& text, const QString& activation)
{
    const QString word = QString::fromStdString(text);
    if (word.size() > TForm1::kSearchLength) {
        qWarning("varkelo: a look-up request of %lld UTF-16 units refused: the search box holds %d",
                 static_cast<long long>(word.size()), TForm1::kSearchLength);
        return;
    }
    window_.LookUp(word, activation);
}

// The selection is read here, so it is cleaned here, as a start cleans its text.
void LookupRequests::searchForSelected(const QString& text)
{
    window_.SearchFor(toQString(cleanLookupText(toU16View(text), TForm1::kSearchLength)));
}

void LookupRequests::LookUpSelection(const QString& activation)
{
    window_.BringToFront(activation);
    selection_->read();
}

}  // namespace varkelo
