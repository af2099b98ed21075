#pragma once

// The wishes that the assessment windows pass back to their caller through their modal result.
namespace halvorin {

// Show the objection dialog for the assessment in the block.
inline constexpr int mrNaarBezwaar = 638110226;
// Show the assessment in the block.
inline constexpr int mrNaarAanslag = 205159767;

} // namespace halvorin
