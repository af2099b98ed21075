#pragma once

// The house drive combo: the drives are the machine's mounted file systems, listed by their root path. A
// drive that cannot be read is "not ready": choosing it shows "Station <mount>: is niet gereed" (or the
// combo's own text) and the combo returns to the drive it showed before. Choosing a ready drive makes its
// root the process's current folder, as the drive combo of the platform did.

#include <QComboBox>

#include <string>
#include <vector>

namespace halvorin {

class THlvDriveCombo : public QComboBox {
    Q_OBJECT
public:
    explicit THlvDriveCombo(QWidget* ouder = nullptr);

    // The message for a drive that is not ready; empty: the standard text.
    std::string NietGereedTekst;

    // The drives shown (root paths); by default the mounted file systems.
    void ZetStations(const std::vector<std::string>& stations);
    std::string Station() const;
    // Chooses the drive of a path (the mount with the longest root that holds it).
    void KiesStationVan(const std::string& pad);

    // The mounted file systems that are readable or not, by root path; always with the root folder "/".
    static std::vector<std::string> GekoppeldeStations();

private:
    void Gekozen(int index);

    int vorigeIndex_ = -1;
    bool bezig_ = false;
};

} // namespace halvorin
