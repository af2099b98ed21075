#pragma once

// TFrmA2Client, "Verwijderen geselecteerde beschadigde aangifte": live return documents that no client link
// names (they cannot be seen in the lists, yet their names block new returns of the same name); the ticked
// ones are marked deleted (document_repairs.h).

#include "admin/document_repairs.h"

#include <QDialog>

#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace halvorin {

class TFrmA2Client : public QDialog {
    Q_OBJECT
public:
    explicit TFrmA2Client(QWidget* eigenaar = nullptr);

    QTreeWidget* ListView1 = nullptr;
    QPushButton* sbSelectAll = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    // Fills the list with the damaged returns of the type; false (after "Geen beschadigde aangifte gevonden.")
    // when there are none.
    bool Vul(const std::string& soort);
    void sbSelectAllClick();
    void SpeedButton1Click();
    void bbOKClick();

private:
    std::vector<TBeschadigdDocument> documenten_;
    bool alles_ = false;
};

// Finds the damaged returns of the type and, when there are any, shows the form modally.
void ToonBeschadigd(QWidget* eigenaar, const std::string& soort);

} // namespace halvorin
