#include "app/DictionaryWarning.h"

#include <QApplication>
#include <QMessageBox>

namespace varkelo {

void warnOfDictionaryFault(const std::string& fault)
{
    QMessageBox::warning(nullptr, QApplication::applicationName(),
                         QStringLiteral("The dictionary file cannot be used, so the built-in dictionary is used "
                                        "instead.\n\n") +
                             QString::fromStdString(fault));
}

void warnOfRefusedDictionary(const std::string& fault)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationName(),
                                QStringLiteral("The dictionary file cannot be used, so the dictionary in use "
                                               "stays.\n\n") +
                                    QString::fromStdString(fault));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace varkelo
