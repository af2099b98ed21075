#pragma once

// The framework's private window messages as Qt events: a message number n travels as an event of type
// QEvent::User + n, carrying the two message parameters. "Sent" is QCoreApplication::sendEvent, "posted" is
// QCoreApplication::postEvent.

#include <QEvent>

namespace halvorin {

constexpr int WM_USER = 1024;
constexpr int WM_UPDATEVERZOEK = WM_USER + 404;
// To a page form: a list dialog steps to a neighbouring row (wParam the wanted row index, lParam 0), or the
// own-text dialog steps to the next (wParam 1) or previous (2) text (lParam the button that opened it).
constexpr int WM_KLAAR = WM_USER + 417;

constexpr QEvent::Type VensterBerichtType(int bericht)
{
    return static_cast<QEvent::Type>(QEvent::User + bericht);
}

class TVensterBericht : public QEvent {
public:
    TVensterBericht(int bericht, qintptr wParam, qintptr lParam)
        : QEvent(VensterBerichtType(bericht)), bericht_(bericht), wParam_(wParam), lParam_(lParam)
    {
    }
    int Bericht() const { return bericht_; }
    qintptr WParam() const { return wParam_; }
    qintptr LParam() const { return lParam_; }
    // The high and low 16 bits of lParam.
    int LParamHoog() const { return static_cast<int>((static_cast<quint32>(lParam_) >> 16) & 0xFFFF); }
    int LParamLaag() const { return static_cast<int>(static_cast<quint32>(lParam_) & 0xFFFF); }

private:
    int bericht_;
    qintptr wParam_;
    qintptr lParam_;
};

} // namespace halvorin
