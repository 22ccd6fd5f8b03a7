#pragma once

namespace game {

// Flashes the currency counter of the overlay after a zone took its price; nothing when the
// scene has no overlay.
void CurrencyTextAlert();

}  // namespace game
