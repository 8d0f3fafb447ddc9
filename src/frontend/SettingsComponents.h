#pragma once
namespace cs {

// Registers the settings screen's components (SoundSettings,
// DrivingAidSettings, RateButton,
// OpenURL, ResetProgress) and the Reset scene's (DeleteStoredSettings,
// BackToMainMenu), with the actions their buttons and sliders call.
void RegisterSettingsComponents();

}  // namespace cs
