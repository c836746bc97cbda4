#include <QIdentityProxyModel>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/controls/TTntListBox.h"

using namespace varkelo;

namespace {

constexpr int kRowHeight = 13;
constexpr int kViewHeight = 241;  // 18 whole rows and part of a 19th
constexpr int kWholeRows = kViewHeight / kRowHeight;

// `rows` headwords "w0", "w1", ... in one text, as an image holds them.
class Words {
public:
    explicit Words(int rows)
    {
        offsets_.push_back(0);
        for (int i = 0; i < rows; ++i) {
            for (const char c : "w" + std::to_string(i))
                text_.push_back(static_cast<char16_t>(c));
            offsets_.push_back(static_cast<std::uint32_t>(text_.size()));
        }
    }
    ImageWordList list() const
    {
        return {text_.data(), offsets_.data(), static_cast<std::uint32_t>(offsets_.size() - 1), nullptr, nullptr};
    }

private:
    std::u16string text_;
    std::vector<std::uint32_t> offsets_;
};

// Notes the farthest row the view asks the model about, by index or data.
class RowsAsked : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        note(row);
        return QIdentityProxyModel::index(row, column, parent);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        note(index.row());
        return QIdentityProxyModel::data(index, role);
    }
    void forget() const { lowest = INT_MAX, highest = -1; }
    mutable int lowest = INT_MAX;
    mutable int highest = -1;

private:
    void note(int row) const { lowest = std::min(lowest, row), highest = std::max(highest, row); }
};

void showBox(TTntListBox& box)
{
    box.setFrameShape(QFrame::NoFrame);
    box.setGeometry(0, 0, 105, kViewHeight);
    box.setRowHeight(kRowHeight);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
}

}  // namespace

class WordListBoxTest : public QObject {
    Q_OBJECT

private slots:
    void asksOnlyForTheRowsInSight();
    void selectingScrollsAsLittleAsNeeded();
    void keysMoveByRowAndPage_data();
    void keysMoveByRowAndPage();
    void rowsLieWhereTheyAreDrawnAndClicked();
    void textKeepsToTheListDirection_data();
    void textKeepsToTheListDirection();
};

// Showing the list or jumping far in it must not visit every row: that is
// what made half a million headwords slow to show.
void WordListBoxTest::asksOnlyForTheRowsInSight()
{
    const Words words(300000);
    TTntListBox box(words.list());
    RowsAsked asked;
    asked.setSourceModel(box.model());
    box.setModel(&asked);
    showBox(box);
    QApplication::processEvents();
    QCOMPARE_LE(asked.highest, kWholeRows + 1);

    asked.forget();
    box.SetItemIndex(250000);
    QApplication::processEvents();
    QCOMPARE(box.ItemIndex(), 250000);
    QCOMPARE_GE(asked.lowest, 250000 - kWholeRows - 1);
    QCOMPARE_LE(asked.highest, 250000 + 1);
}

// The scroll bar counts rows; a row already in sight scrolls nothing, one
// below comes in at the bottom and one above at the top.
void WordListBoxTest::selectingScrollsAsLittleAsNeeded()
{
    const Words words(1000);
    TTntListBox box(words.list());
    showBox(box);
    QCOMPARE(box.verticalScrollBar()->maximum(), 1000 - kWholeRows);
    QCOMPARE(box.verticalScrollBar()->pageStep(), kWholeRows);
    const struct {
        int row;
        int top;
    } steps[] = {{0, 0},
                 {kWholeRows - 1, 0},
                 {kWholeRows, 1},
                 {500, 500 - kWholeRows + 1},
                 {490, 500 - kWholeRows + 1},
                 {470, 470},
                 {480, 470},
                 {999, 1000 - kWholeRows},
                 {3, 3}};
    for (const auto& step : steps) {
        box.SetItemIndex(step.row);
        QCOMPARE(box.verticalScrollBar()->value(), step.top);
        QVERIFY(box.viewport()->rect().contains(box.visualRect(box.model()->index(step.row, 0))));
    }
}

void WordListBoxTest::keysMoveByRowAndPage_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // A page keeps the row it left in sight.
    QTest::newRow("down") << 5 << int(Qt::Key_Down) << 6;
    QTest::newRow("up") << 5 << int(Qt::Key_Up) << 4;
    QTest::newRow("up at the top") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("down at the end") << 99 << int(Qt::Key_Down) << 99;
    QTest::newRow("page down") << 5 << int(Qt::Key_PageDown) << 5 + kWholeRows - 1;
    QTest::newRow("page down near the end") << 90 << int(Qt::Key_PageDown) << 99;
    QTest::newRow("page up") << 50 << int(Qt::Key_PageUp) << 50 - kWholeRows + 1;
    QTest::newRow("page up near the top") << 3 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("end") << 5 << int(Qt::Key_End) << 99;
    QTest::newRow("home") << 50 << int(Qt::Key_Home) << 0;
    QTest::newRow("right") << 5 << int(Qt::Key_Right) << 5;
}

void WordListBoxTest::keysMoveByRowAndPage()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    const Words words(100);
    TTntListBox box(words.list());
    showBox(box);
    box.SetItemIndex(from);
    QSignalSpy clicks(&box, &TTntListBox::clicked);
    QTest::keyClick(&box, static_cast<Qt::Key>(key));
    QCOMPARE(box.ItemIndex(), to);
    QVERIFY(box.viewport()->rect().contains(box.visualRect(box.model()->index(to, 0))));
    QCOMPARE(clicks.count(), to == from ? 0 : 1);
}

void WordListBoxTest::rowsLieWhereTheyAreDrawnAndClicked()
{
    const Words words(100);
    TTntListBox box(words.list());
    showBox(box);
    box.SetItemIndex(60);
    const int top = box.verticalScrollBar()->value();
    const QRect rect = box.visualRect(box.model()->index(top + 2, 0));
    QCOMPARE(rect, QRect(0, 2 * kRowHeight, box.viewport()->width(), kRowHeight));
    QCOMPARE(box.indexAt(rect.center()).row(), top + 2);
    QCOMPARE(box.indexAt(QPoint(rect.left(), rect.top())).row(), top + 2);
    QVERIFY(!box.indexAt(QPoint(-1, rect.top())).isValid());
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(box.ItemIndex(), top + 2);

    // Past the last row there is nothing to click.
    const Words few(3);
    TTntListBox shortBox(few.list());
    showBox(shortBox);
    QVERIFY(!shortBox.indexAt(QPoint(10, 3 * kRowHeight + 1)).isValid());
    QTest::mouseClick(shortBox.viewport(), Qt::LeftButton, {}, QPoint(10, 3 * kRowHeight + 1));
    QCOMPARE(shortBox.ItemIndex(), -1);
}

void WordListBoxTest::textKeepsToTheListDirection_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// A Pashto list's rows are drawn from the right edge, an English list's from the left.
void WordListBoxTest::textKeepsToTheListDirection()
{
    QFETCH(Qt::LayoutDirection, direction);
    const Words words(40);
    TTntListBox box(words.list());
    box.setLayoutDirection(direction);
    showBox(box);
    box.SetItemIndex(30);
    const QImage image = box.viewport()->grab().toImage();
    const QRgb background = image.pixel(image.width() / 2, image.height() - 2);
    const int rowTop = box.visualRect(box.model()->index(25, 0)).top();
    int leftmost = image.width(), rightmost = -1;
    for (int y = rowTop; y < rowTop + kRowHeight; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                leftmost = std::min(leftmost, x), rightmost = std::max(rightmost, x);
    QVERIFY2(rightmost >= 0, "row 25 is drawn");
    if (direction == Qt::LeftToRight)
        QCOMPARE_LT(leftmost, image.width() / 4);
    else
        QCOMPARE_GT(rightmost, image.width() * 3 / 4);
}

QTEST_MAIN(WordListBoxTest)
#include "WordListBoxTest.moc"
