// The limits of a hero's progression that the hero screens check before
// they send and the reference server checks again: stars and quality
// colours. Header only; any thread.
#pragma once

// Stars run from 0 to 5; a hero at 5 stars cannot rise further.
constexpr int kMaxHeroStar = 5;
// Quality colours run up to 9.
constexpr int kMaxHeroColour = 9;
