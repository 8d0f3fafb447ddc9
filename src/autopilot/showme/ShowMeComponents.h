#pragma once
namespace cs {
// Registers "Show me" (ShowMeParking), its fields and its two button actions.
void RegisterShowMeComponents();
}  // namespace cs
