/*
 * Builds the year-to-date window over the session's ledger. It holds 53 week rows of bound cells
 * in two blocks, weeks 1–26 and 27–53, each under its own headings, then a totals strip, a menu
 * and a Close button. Every command first checks alive() and returns when it is false. Otherwise
 * it calls one session ledger command and then refresh, which pulls every cell and heading from
 * the model again. The frame closes only when the session's ledgerClose or ledgerCloseBox returns
 * true. Its height shows either all rows or only the upper block, depending on the model, and then
 * shrinks to fit the screen.
 */
#include "gui/ledger_frame.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/bound_widgets.h"
#include "shell/messages.h"

using namespace corvella;
using namespace corvella::gui;

namespace {

// Room the window manager may take above and below the frame.
constexpr int kTitleBarAndPanel = 72;
// The rows' area keeps at least this height, however small the screen.
constexpr int kFewestRows = 120;

// Shown twice: above the rows beside Close, and again between the two blocks.
constexpr const char* kInstruction =
    "LEFT CLICK ON WEEK NUMBER TO PASTE IN DATA.     RIGHT CLICK TO DELETE ROW";

// A week number: the left button posts the last pay run into the row, the right one
// deletes the row.
class WeekLabel : public QLabel {
  public:
    // Shows the week number and takes an indexed object name.
    WeekLabel(int week, LedgerFrame* frame)
        : QLabel(QString::number(week)), week_(week), frame_(frame) {
        setObjectName(indexedName("lbWeek", week));
        setToolTip(QStringLiteral("Click on a week number to paste in data."));
        setAlignment(Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // Every mouse press is passed on; weekClicked ignores buttons other than left and right.
    void mousePressEvent(QMouseEvent* e) override { frame_->weekClicked(week_, e->button()); }

  private:
    int week_;
    LedgerFrame* frame_;
};

}  // namespace

LedgerFrame::LedgerFrame(Session& s, QWidget* parent)
    : ScreenWindow(
          s, &s.openLedger(), [&s] { return static_cast<const void*>(s.ledgerWindow()); }, [] {},
          parent),
      model_(s.ledgerWindow()) {
    setObjectName("frmYearFrame");
    setWindowTitle("Year To Date");
    LedgerWindow& m = *model_;
    // The same guard goes on every cell and total box, rows and totals alike.
    const ModelGuard guard = this->guard();

    // The frame's menu.
    auto* menu = new QMenuBar(this);
    // With a null menu the action goes straight onto the menu bar, as Close, Print, Add and Excel
    // do.
    auto action = [&](QMenu* into, const char* name, const char* text, auto&& slot) {
        QAction* a = into ? into->addAction(text) : menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action(nullptr, "mnuClose", "&Close", [this] { closeCommand(); });
    action(nullptr, "mnuPrint", "&Print", [this] {
        if (alive()) session_.printLedger();
    });
    QMenu* clear = menu->addMenu("C&lear");
    clear->setObjectName("mnuClear");
    action(clear, "mnuClearAll", "&Clear All", [this] {
        if (!alive()) return;
        session_.ledgerClearAll();
        afterCommand();
    });
    action(clear, "mnuNewYear", "Start a &New Year…", [this] {
        if (!alive()) return;
        session_.ledgerNewYear();
        afterCommand();
    });
    action(nullptr, "mnuAdd", "&Add", [this] {
        if (!alive()) return;
        session_.ledgerAdd();
        afterCommand();
    });
    action(nullptr, "mnuExcel", "&Excel", [this] { exportCommand(); });

    // The ledger window: two blocks of rows, each with its headings and instruction.
    auto* rows = new QWidget;
    rows->setObjectName("frmYear");
    auto* grid = new QGridLayout(rows);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    // Room for "99999.99" plus 10 pixels; the date column and the totals get 10 pixels more.
    const int cellWidth = fontMetrics().horizontalAdvance(QStringLiteral("99999.99")) + 10;
    // Heading columns: 0 Week, 1 the date (no heading), 2–6 fixed captions, 7–11 the model's
    // headings (upper or lower set), 12–16 fixed again: 17 columns, the span the lower instruction
    // uses.
    auto headingRow = [&](int at, bool lower) {
        auto* week = new QLabel("Week");
        grid->addWidget(week, at, 0);
        const char* fixed[] = {"Federal", "SS", "Medi", "State", "City"};
        for (int i = 0; i < 5; ++i) grid->addWidget(new QLabel(fixed[i]), at, 2 + i);
        for (int i = 0; i < 5; ++i) {
            auto* h = new BoundLabel(lower ? m.lowerHeadings[static_cast<size_t>(i)]
                                           : m.headings[static_cast<size_t>(i)],
                                     indexedName(lower ? "lbLowerHeading" : "lbHeading", i));
            headings_.push_back(h);
            grid->addWidget(h, at, 7 + i);
        }
        const char* rest[] = {"K-Plan", "Tips", "OT", "Net", "Gross"};
        for (int i = 0; i < 5; ++i) grid->addWidget(new QLabel(rest[i]), at, 12 + i);
    };
    auto rowOfCells = [&](int week, int at) {
        // Weeks are 1-based and rows 0-based: week 53 is rows[52].
        LedgerWindowRow& r = m.rows[static_cast<size_t>(week - 1)];
        grid->addWidget(new WeekLabel(week, this), at, 0);
        auto add = [&](TextBox& box, const QString& name, int col) {
            auto* e = new BoundLineEdit(box, name);
            e->setGuard(guard);
            e->setFixedWidth(col == 1 ? cellWidth + 10 : cellWidth);
            if (col > 1) e->setAlignment(Qt::AlignRight);
            cells_.push_back(e);
            // Boxes disabled in the model are also listed in displays_, which refresh shows
            // enabled but read-only.
            if (!box.enabled) displays_.push_back(e);
            grid->addWidget(e, at, col);
        };
        add(r.Date, indexedName("txtDate", week), 1);
        for (int c = 0; c < kLedgerColumns; ++c) {
            const auto column = static_cast<LedgerColumn>(c);
            // Ledger column c goes to grid column 2 + c, after the week number and the date.
            add(r.cell(column), indexedName(ledgerColumnName(column), week), 2 + c);
        }
    };
    int at = 0;
    auto* instruction = new QHBoxLayout;
    instruction->addWidget(new QLabel(kInstruction));
    instruction->addStretch();
    // Alt+C is the menu's Close.
    auto* closeButton = new QPushButton("Cl&ose");
    closeButton->setObjectName("cmdClose");
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, [this] { closeCommand(); });
    instruction->addWidget(closeButton);
    headingRow(at++, false);
    // Grid row 0 holds the upper headings and rows 1–26 weeks 1–26; row 27 is the lower
    // instruction, row 28 the lower headings, rows 29–55 weeks 27–53.
    for (int week = 1; week <= 26; ++week) rowOfCells(week, at++);
    auto* lowerInstruction = new QLabel(kInstruction);
    grid->addWidget(lowerInstruction, at++, 0, 1, 17);
    headingRow(at++, true);
    for (int week = 27; week <= 53; ++week) rowOfCells(week, at++);

    rowsArea_ = new QScrollArea;
    rowsArea_->setWidget(rows);
    // The rows keep their natural size, so the area scrolls rather than squeezing the cells.
    rowsArea_->setWidgetResizable(false);
    // Weekly: all 53 rows, as far as the screen allows; otherwise the upper block.
    rows->adjustSize();
    // The lower instruction's top equals the height of the upper headings and weeks 1–26.
    const int upperBlock = lowerInstruction->geometry().top();
    const QRect screen =
        this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    // A model height above 6550 twips asks for all rows; otherwise only the upper block is shown
    // and the rest scrolls.
    const bool allRows = m.heightTwips > 6550;
    const int rowsWanted = (allRows ? rows->height() : upperBlock) + 4;
    rowsArea_->setFixedHeight(rowsWanted);
    // Narrower screens scroll sideways rather than cut the right-hand columns off.
    const int rowsWidth = rows->sizeHint().width() + 24;

    // The totals window.
    auto* totals = new QWidget;
    totals->setObjectName("frmYearTot");
    auto* tg = new QGridLayout(totals);
    auto totalBox = [&](TextBox& box, const QString& name) {
        auto* e = new BoundLineEdit(box, name);
        e->setGuard(guard);
        e->setFixedWidth(cellWidth + 10);
        e->setAlignment(Qt::AlignRight);
        cells_.push_back(e);
        return e;
    };
    const LedgerColumn first[] = {LedgerColumn::Fed,   LedgerColumn::SS,    LedgerColumn::Medi,
                                  LedgerColumn::State, LedgerColumn::City,  LedgerColumn::Muni,
                                  LedgerColumn::Bond,  LedgerColumn::Dues,  LedgerColumn::Pension,
                                  LedgerColumn::Misc,  LedgerColumn::Kplan, LedgerColumn::OT,
                                  LedgerColumn::Net,   LedgerColumn::Gross};
    // The null captions, indices 5–9, take bound labels over m.headings[0] to m.headings[4], the
    // same model labels as the upper rows' headings. They join headings_ so that refresh pulls
    // them too.
    const char* captions[] = {"Federal", "SS",    "Medi",  "State",  "City", nullptr, nullptr,
                              nullptr,   nullptr, nullptr, "K-Plan", "OT",   "Net",   "Gross"};
    // Fourteen columns at grid columns 1–14: captions in row 0, totals in row 1; the line below
    // spans 15 columns.
    for (int i = 0; i < 14; ++i) {
        QLabel* caption =
            captions[i]
                ? new QLabel(captions[i])
                : static_cast<QLabel*>(new BoundLabel(m.headings[static_cast<size_t>(i - 5)],
                                                      indexedName("lbTotHeading", i - 5)));
        if (!captions[i]) headings_.push_back(static_cast<BoundLabel*>(caption));
        tg->addWidget(caption, 0, i + 1);
        tg->addWidget(totalBox(m.total(first[i]), QString("tot") + ledgerColumnName(first[i])), 1,
                      i + 1);
    }
    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel("TOTALS:"));
    second->addSpacing(24);
    // The Tips total sits on this second line, not among the fourteen above.
    const std::pair<const char*, TextBox*> block[] = {{"Cafeteria Plan:", &m.totCafe},
                                                      {"SDI:", &m.totSDI},
                                                      {"SUI:", &m.totSUI},
                                                      {"Tips:", &m.total(LedgerColumn::Tips)}};
    const char* blockNames[] = {"totCafe", "totSDI", "totSUI", "totTips"};
    for (int i = 0; i < 4; ++i) {
        second->addWidget(new QLabel(block[i].first));
        second->addWidget(totalBox(*block[i].second, blockNames[i]));
        second->addSpacing(12);
    }
    second->addStretch();
    tg->addLayout(second, 2, 0, 1, 15);

    auto* totalsArea = new QScrollArea;
    totalsArea->setObjectName("totalsArea");
    totalsArea->setWidget(totals);
    totalsArea->setFrameShape(QFrame::NoFrame);
    totalsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    totals->adjustSize();
    // The strip has no vertical scroll bar, so its height is the totals' height plus the
    // horizontal bar's and 2 pixels.
    const int scrollBar = totalsArea->horizontalScrollBar()->sizeHint().height();
    totalsArea->setFixedHeight(totals->height() + scrollBar + 2);

    auto* root = new QVBoxLayout(this);
    root->setMenuBar(menu);
    root->addLayout(instruction);  // above the rows, so Close stays in sight as they scroll
    root->addWidget(rowsArea_);
    root->addWidget(totalsArea);
    refresh();
    // On a small screen the rows give way (they scroll), so that the totals, their
    // scroll bar and a title bar still fit.
    const int over = sizeHint().height() - (screen.height() - kTitleBarAndPanel);
    if (over > 0) rowsArea_->setFixedHeight(std::max(rowsWanted - over, kFewestRows));
    // The wider of rows and totals plus 24, capped at the screen width less 16; the height is the
    // size hint after any shrinking.
    const int wanted = std::max(rowsWidth, totals->width()) + 24;
    resize(std::min(wanted, screen.width() - 16), sizeHint().height());
}

// Pulls every cell first. The display boxes are set after that pull, so they end enabled and
// read-only. The headings are pulled last.
void LedgerFrame::refresh() {
    for (auto* e : cells_) e->pull();
    for (auto* e : displays_) {  // shown plainly, but not for typing
        e->setEnabled(true);
        e->setReadOnly(true);
    }
    for (auto* h : headings_) h->pull();
}

// Only a true from ledgerCloseBox lets the frame close.
bool LedgerFrame::mayClose() {
    if (session_.ledgerCloseBox()) return true;
    refresh();  // "USE CLOSE INSTEAD", cancelled, or the save failed: the frame stays
    return false;
}

void LedgerFrame::afterCommand() {
    if (alive()) refresh();
}

// Left posts the row and right unposts it; any other button returns before the refresh.
void LedgerFrame::weekClicked(int week, Qt::MouseButton button) {
    if (!alive()) return;
    if (button == Qt::LeftButton)
        session_.ledgerPost(week);
    else if (button == Qt::RightButton)
        session_.ledgerUnpost(week);
    else
        return;
    afterCommand();
}

// On success the frame finishes and, if it has a parent, hands activation back to it.
void LedgerFrame::closeCommand() {
    if (!alive()) return;
    if (session_.ledgerClose()) {
        finish();
        if (parentWidget()) parentWidget()->activateWindow();  // No brings the main window up
        return;
    }
    afterCommand();  // the save failed: the frame stays with its rows
}

// An empty result means nothing was written and the session has already spoken; a file that cannot
// be opened is reported with its path.
void LedgerFrame::exportCommand() {
    if (!alive()) return;
    const auto path = session_.ledgerExportForSpreadsheet();
    if (!path) return;  // a message has named the file
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(qs(path->string()))))
        session_.ui.message(messages::exportWrittenNotOpened(path->string()), Icon::Information);
}
