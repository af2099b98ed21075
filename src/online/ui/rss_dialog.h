#pragma once

// The news dialog and the news reader as the main window reaches it.

#include "online/rss_reader.h"

#include <QDialog>

class QPushButton;
class QStatusBar;
class QTimer;

namespace halvorin {

class THlvNieuwsLijst;

// The news dialog: the shown items with their date; a selected item's link opens with "Lees verder...",
// a double click or Enter.
class TRSSReaderDlg : public QDialog {
public:
    explicit TRSSReaderDlg(QWidget* eigenaar = nullptr);

    // Fills the list with the items that pass the filter and shows the dialog modally when there is one.
    int ToonBerichten(const std::vector<TRSSData>& berichten);
    // Fills the list only (ToonBerichten without showing).
    void VulLijst(const std::vector<TRSSData>& berichten);

    THlvNieuwsLijst* LV1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QPushButton* sbLeesVerder = nullptr;
    QPushButton* SpeedButton1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void LV1Change();
    void OpenGekozen();

    QTimer* Timer1 = nullptr;
    std::vector<TRSSData> berichten_;
};

// Installs the news reader and its dialog in the main window's slots. The feed's address is a deployment
// value, read at each start: key "RSSFeedURL" of section "CorvaneSync" through the main window's settings
// (central file first); feedUrl replaces that lookup (tests).
void InstalleerRSSLezer(std::function<std::string()> feedUrl = {});

} // namespace halvorin
