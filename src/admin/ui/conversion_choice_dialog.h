#pragma once

// TdlgKiesConversie, "Maak een keuze": where the returns to convert come from. The answer is the modal
// result: 115 last year's returns in the office database, 105 a return file of last year, 106 a return file
// of this year's file edition; 2 when cancelled. The main form acts on it.

#include <QDialog>

class QPushButton;

namespace halvorin {

inline constexpr int mrConversieVorigJaarDB = 115;
inline constexpr int mrConversieVorigJaarBestand = 105;
inline constexpr int mrConversieDitJaarBestand = 106;

class TdlgKiesConversie : public QDialog {
    Q_OBJECT
public:
    explicit TdlgKiesConversie(QWidget* eigenaar = nullptr);

    QPushButton* sbBasVJ_DB = nullptr;
    QPushButton* sbBasVJ_CL = nullptr;
    QPushButton* sbBasDJ_Cl = nullptr;
    QPushButton* btnAnnuleren = nullptr;

    // Sets the three captions.
    void Initialiseer();

protected:
    // Escape and the close box answer 2, like "Annuleren".
    void reject() override { done(2); }
};

// Runs the choice modally and answers its modal result.
int KiesConversie(QWidget* eigenaar);

} // namespace halvorin
