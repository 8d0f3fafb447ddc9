#pragma once
// Registers the UI component types and their scene-file fields:
//   Canvas         sortingOrder, referenceResolution [w,h], matchWidthOrHeight
//   RectTransform  anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta
//   Text           text, fontSize, color, alignment, wrap, bold, raycastTarget
//   Image          sprite, color, type, fillAmount, fillMethod, fillOrigin,
//                  fillClockwise, preserveAspect, border, raycastTarget
//   Button         interactable, targetGraphic, normalColor, pressedColor,
//                  disabledColor, onClick
//   Slider         the Button fields but onClick, minValue, maxValue, value,
//                  wholeNumbers, direction, fillRect, handleRect, onValueChanged
//   GridLayoutGroup      padding, childAlignment, cellSize, spacing, constraint, constraintCount
//   VerticalLayoutGroup  padding, childAlignment, spacing, childControlWidth
//   CanvasGroup    alpha, interactable, blocksRaycasts
//   AxisTouchButton  axis, value, normalColor, pressedColor
//   TiltSteering     axis, deadZone, fullLockAngle
namespace cs {

void RegisterUiComponents();

}  // namespace cs
