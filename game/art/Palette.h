#pragma once
// The art kit's colours, chosen together: a bright sea, warm wood, and team colours blue and
// orange-red, a pair colour-blind players can still tell apart (badges back them up).
#include "engine/core/Math.h"

namespace game::art::palette {

using eng::Color;

constexpr Color FromRgb(int rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// Outlines: a deep navy reads softer than black.
constexpr Color kInk = FromRgb(0x1B2838);
constexpr Color kShadow = FromRgb(0x0B1A2A, 0.35f);
constexpr Color kWhite = FromRgb(0xFFFFFF);

// Sea
constexpr Color kSeaDeep = FromRgb(0x1C6E9E);
constexpr Color kSea = FromRgb(0x2A8FC4);
constexpr Color kSeaLight = FromRgb(0x52BDE6);
constexpr Color kFoam = FromRgb(0xEFFBFF);

// Wood
constexpr Color kWoodDark = FromRgb(0x5E3519);
constexpr Color kWood = FromRgb(0x8E5530);
constexpr Color kWoodLight = FromRgb(0xC2844C);
constexpr Color kDeck = FromRgb(0xD9A46A);
constexpr Color kCanvasSail = FromRgb(0xF6EEDC);

// Metal and stone
constexpr Color kIron = FromRgb(0x3A4350);
constexpr Color kIronLight = FromRgb(0x6E7A8A);
constexpr Color kSteel = FromRgb(0xB8C4D0);
constexpr Color kRock = FromRgb(0x7D8794);
constexpr Color kRockLight = FromRgb(0xAEB8C3);
constexpr Color kRockDark = FromRgb(0x4C5561);
constexpr Color kMoss = FromRgb(0x6FA85A);
constexpr Color kSand = FromRgb(0xE8D3A2);

// Teams
constexpr Color kAlly = FromRgb(0x2F8FEA);
constexpr Color kAllyLight = FromRgb(0x8ACBFF);
constexpr Color kAllyDark = FromRgb(0x1A569E);
constexpr Color kEnemy = FromRgb(0xE5533A);
constexpr Color kEnemyLight = FromRgb(0xFF9F80);
constexpr Color kEnemyDark = FromRgb(0x9C2A1C);
constexpr Color kNeutral = FromRgb(0x8F9AA6);

// Treasure
constexpr Color kGold = FromRgb(0xF6C343);
constexpr Color kGoldLight = FromRgb(0xFFE88F);
constexpr Color kGoldDark = FromRgb(0xB5821A);
constexpr Color kGem = FromRgb(0x2FD08A);
constexpr Color kGemLight = FromRgb(0xA6FFD6);
constexpr Color kGemDark = FromRgb(0x13845A);

// Fire
constexpr Color kFireCore = FromRgb(0xFFF3B0);
constexpr Color kFire = FromRgb(0xFFB02E);
constexpr Color kFireDark = FromRgb(0xE2462B);
constexpr Color kSmoke = FromRgb(0x5A5F6A);

// Card rarities: grey, blue, purple, gold.
constexpr Color kCommon = FromRgb(0x9AA6B2);
constexpr Color kRare = FromRgb(0x3F8CFF);
constexpr Color kEpic = FromRgb(0xA352F0);
constexpr Color kLegendary = FromRgb(0xF5A623);

// Interface
constexpr Color kPanel = FromRgb(0xF4E8CF);
constexpr Color kPanelEdge = FromRgb(0xC99A5B);
constexpr Color kPanelDark = FromRgb(0x233347);
constexpr Color kGreen = FromRgb(0x4CC552);
constexpr Color kBlue = FromRgb(0x3C9BFF);
constexpr Color kOrange = FromRgb(0xFF9B2F);
constexpr Color kRed = FromRgb(0xEF5148);
constexpr Color kGrey = FromRgb(0x9AA5B1);
constexpr Color kPurple = FromRgb(0x9B59E6);
constexpr Color kHealth = FromRgb(0x5BE36B);

}  // namespace game::art::palette
