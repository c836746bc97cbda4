#include "ExRichEdit.h"

namespace varkelo {

TExRichEdit::TExRichEdit(QWidget* parent) : TRichEdit98(parent) {}

}  // namespace varkelo
