#pragma once

#include <QColor>
#include <QString>

class QTextEdit;

namespace varkelo {

// The character attributes of a rich-edit box's selection; with nothing
// selected, the insertion attributes that the next inserted text takes.
class TTextAttributes {
public:
    explicit TTextAttributes(QTextEdit& edit);

    QColor Color() const;
    void SetColor(const QColor& color);
    QString Name() const;
    // Font names are cut to 31 characters, as a classic rich edit keeps them.
    void SetName(const QString& family);
    int Size() const;
    void SetSize(int points);

private:
    QTextEdit& edit_;
};

}  // namespace varkelo
