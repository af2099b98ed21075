#pragma once

// What a newcomer does while the program shows its windows: the message dialogs answered by their text, and
// the steps on the program's modal windows, each run once its window is up.

#include "common/forwarding_interaction.h"
#include "forms/dialog_forms.h"
#include "foundation/open_transactions.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::testing {

// Answers each message dialog by the first rule whose text part it holds (else OK) and records it; every
// other interaction is the recording one's.
class TGebruiker : public TDoorgeefInteractie {
public:
    TGebruiker() : vorige_(InstallUserInteraction(this)) {}
    ~TGebruiker() override { InstallUserInteraction(vorige_); }

    int ToonMelding(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int help) override
    {
        meldingen.push_back(melding);
        transactiesBijMelding.push_back(OpenTransacties());
        TDoorgeefInteractie::ToonMelding(melding, soort, knoppen, help);
        for (const auto& [deel, antwoord] : regels)
            if (melding.find(deel) != std::string::npos)
                return antwoord;
        return mrOk;
    }
    void ToonResultaten(const std::vector<std::string>& r, const std::string& k,
                        const std::optional<std::string>& k1, const std::optional<std::string>& k2) override
    {
        resultaten.push_back({k, r});
        TDoorgeefInteractie::ToonResultaten(r, k, k1, k2);
    }

    bool Gemeld(const std::string& deel) const
    {
        for (const std::string& m : meldingen)
            if (m.find(deel) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::pair<std::string, int>> regels;
    std::vector<std::string> meldingen;
    // How many database transactions were open when each message was shown.
    std::vector<int> transactiesBijMelding;
    std::vector<std::pair<std::string, std::vector<std::string>>> resultaten;

private:
    UserInteraction* vorige_;
};

// One act on a modal window: it waits until `klaar` holds (the window is up), then runs.
struct TDaad {
    std::function<bool()> klaar;
    std::function<void()> doe;
};

// The modal window that is up now, when it is a T and shown (a house dialog also after its first update).
template <class T>
T* Venster()
{
    auto* w = dynamic_cast<T*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible())
        return nullptr;
    if constexpr (std::is_base_of_v<THlvDlgForm, T>)
        if (w->UpdateStatus == 7)
            return nullptr;
    return w;
}

// A house dialog that is up but was never activated is activated as the user's click on it would do: it does its
// first update only when its window becomes the active one. The window system may leave it inactive: a dialog
// that opens a file chooser at once is blocked by it before its own activation arrives, and without a window
// manager (a bare X server) no window is activated when the chooser closes again.
template <class T>
void ActiveerOnbegonnen()
{
    if constexpr (std::is_base_of_v<THlvDlgForm, T>) {
        auto* w = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (w && w->isVisible() && w->UpdateStatus == 7 && !w->isActiveWindow())
            w->activateWindow();
    }
}

template <class T>
TDaad Bij(std::function<void(T&)> doe)
{
    return {[] {
                ActiveerOnbegonnen<T>();
                return Venster<T>() != nullptr;
            },
            [doe] { doe(*Venster<T>()); }};
}

// Plays the acts in order from the event loop, each as soon as its window is up; an act whose window never
// comes (a minute) fails the test and the rest is dropped. Call before the action that opens the first window;
// set afgelopen when that action has returned.
inline void Speel(std::vector<TDaad> daden, std::shared_ptr<std::size_t> gedaan,
                  std::shared_ptr<bool> afgelopen)
{
    auto lijst = std::make_shared<std::vector<TDaad>>(std::move(daden));
    auto poging = std::make_shared<int>(0);
    // The window each act that is still running began on, innermost last.
    auto lopend = std::make_shared<std::vector<QPointer<QWidget>>>();
    auto stap = std::make_shared<std::function<void()>>();
    *stap = [lijst, gedaan, afgelopen, poging, lopend, stap] {
        if (*afgelopen)
            return;
        // An act that lets events through (a click, typed keys) may bring this step round again while it still
        // works on its window: what follows waits until it is done, unless the act opened a window of its own.
        // The same holds when an act inside a window that an outer act opened has just closed that window: the
        // outer act's window is up again, but the code that opened the inner window has not yet gone on after it
        // (on a busy machine this step comes round in that gap), so the next act waits for the outer act too.
        if (std::find(lopend->begin(), lopend->end(), QApplication::activeModalWidget()) != lopend->end()) {
            QTimer::singleShot(20, *stap);
            return;
        }
        if (*gedaan >= lijst->size()) {
            // After the last act no window may stay up for long (two seconds): one that does was not expected;
            // it is named and closed so that the action ends.
            QWidget* w = QApplication::activeModalWidget();
            *poging = w && w->isVisible() ? *poging + 1 : 0;
            if (*poging > 100) {
                ADD_FAILURE() << "unexpected window " << w->metaObject()->className() << " '"
                              << w->windowTitle().toStdString() << "'";
                if (auto* d = dynamic_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
                *poging = 0;
            }
            QTimer::singleShot(20, *stap);
            return;
        }
        const TDaad& daad = (*lijst)[*gedaan];
        if (daad.klaar && !daad.klaar()) {
            if (++*poging > 3000) {
                ADD_FAILURE() << "act " << *gedaan << ": its window never came";
                *gedaan = lijst->size();
            }
            QTimer::singleShot(20, *stap);
            return;
        }
        *poging = 0;
        if (qEnvironmentVariableIsSet("ROAD_DEBUG"))
            std::fprintf(stderr, "daad %zu\n", *gedaan);
        ++*gedaan;
        // The next act is queued first: this one may open a modal window that runs until that act closes it.
        QTimer::singleShot(20, *stap);
        lopend->push_back(QApplication::activeModalWidget());
        daad.doe();
        lopend->pop_back();
    };
    QTimer::singleShot(0, *stap);
}

// Runs `doe` with the acts on the windows it opens; true when every act ran.
inline bool SpeelTijdens(std::vector<TDaad> daden, const std::function<void()>& doe)
{
    const std::size_t aantal = daden.size();
    auto gedaan = std::make_shared<std::size_t>(0);
    auto afgelopen = std::make_shared<bool>(false);
    Speel(std::move(daden), gedaan, afgelopen);
    doe();
    *afgelopen = true;
    QApplication::processEvents();
    return *gedaan == aantal;
}

// Saves a picture of the widget beside the test program.
inline void Schermafdruk(QWidget* w, const char* naam)
{
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(naam))));
}

} // namespace halvorin::testing
