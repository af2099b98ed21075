#pragma once

// The product site's services on the main frame's Help menu: the update check, the e-mail alert service, the
// product site and the online professional product. Their addresses are deployment values read from the
// settings at each use (central settings file first); without one the item says in plain words that the
// service is not set up for this program.

namespace halvorin {

inline constexpr const char* kGeenProductsite = "Er is geen productwebsite ingesteld voor dit programma.";
inline constexpr const char* kGeenOnlineProduct = "Er is geen online product ingesteld voor dit programma.";
inline constexpr const char* kGeenUpdatedienst =
    "Er is geen updatedienst ingesteld voor dit programma: het zoekt niet online naar nieuwe versies.";

// Fills the frame's online entries with one update component of the program.
void InstalleerOnlineDiensten();

} // namespace halvorin
