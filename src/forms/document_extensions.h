#pragma once

// The program's three document extensions, used by the main window and the document dialogs.

namespace halvorin {

inline constexpr const char* kExtensieAangifte = "V22A";        // the return document
inline constexpr const char* kExtensieVorigeAangifte = "V21A";  // last year's return document
inline constexpr const char* kExtensieWinstExport = "V22W";     // the profit-package export file

} // namespace halvorin
