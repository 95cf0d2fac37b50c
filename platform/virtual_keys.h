// The virtual-key codes: what the key map gives the game for a key press, and what the game's
// key handling compares with.
#pragma once

namespace vellumio::vk {

constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Pause = 19;
constexpr int CapsLock = 20;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Prior = 33;  // Page Up
constexpr int Next = 34;   // Page Down
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
// The digits and the letters are their ASCII codes, '0' .. '9' and 'A' .. 'Z'.
constexpr int Numpad0 = 96;  // the keypad's digits, Numpad0 .. Numpad0 + 9
constexpr int F1 = 112;      // the function keys, F1 .. F1 + 23
// The code given to keys that have no virtual-key code of their own here.
constexpr int Unknown = 255;

}  // namespace vellumio::vk
