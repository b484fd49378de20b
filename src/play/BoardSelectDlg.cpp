/*
 * Shows the rows the caller has put in m_arrRows and, when the dialog is accepted, turns the
 * selected row into a slot number.
 */
#include "play/BoardSelectDlg.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "platform/ControlId.h"
#include "platform/DialogButtons.h"
#include "platform/DialogIds.h"

CBoardSelectDlg::CBoardSelectDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("観戦碁盤選択"));
    m_listBoards = new QListWidget(this);
    SetCtrlId(m_listBoards, IDC_BOARD_SELECT_LIST);
    m_listBoards->setAccessibleName(QStringLiteral("観戦碁盤"));
    m_listBoards->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list has to keep the caller's order, since accept() works out the slot from the row's
    // position alone.
    m_listBoards->setSortingEnabled(false);
    auto *box = new QVBoxLayout(this);
    box->addWidget(m_listBoards);
    box->addLayout(OkCancelButtons(this));
}

void CBoardSelectDlg::OnInitDialog() {
    m_listBoards->clear();
    // Player names are server text: list items show plain text only.
    m_listBoards->addItems(m_arrRows);
}

void CBoardSelectDlg::accept() {
    const QList<QListWidgetItem *> selected = m_listBoards->selectedItems();
    // With the third row selected, row() gives 2 and m_nSelected becomes 3. OK without a selection
    // still closes the dialog, with 0.
    m_nSelected = selected.isEmpty() ? 0 : m_listBoards->row(selected.first()) + 1;
    QDialog::accept();
}
