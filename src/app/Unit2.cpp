#include "Unit2.h"

namespace varkelo {

TfrmHelp* frmHelp = nullptr;

TfrmHelp::TfrmHelp(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Help"));
    setFixedSize(607, 583);
}

}  // namespace varkelo
