#pragma once
// JSON scenes (assets/scenes/NAME.json) and templates
// (assets/templates/PATH.json). A file is parsed and fully checked before any
// object is made: an unknown type, field, value type or reference is one
// error line "SCENE: FILE: /OBJECT/PATH: field 'NAME': REASON" and the scene
// is not started.
//
// Scene file:
//   { "objects": [ OBJECT, ... ] }
// Template file: one OBJECT (its root).
// OBJECT:
//   { "name": "HUD", "tag": "Untagged", "active": true,
//     "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//     "keep": false,                      // kept across scene loads
//     "components": [ { "type": "Text", "text": "00:00", ... }, ... ],
//     "children": [ OBJECT, ... ] }
// or an instance of a template, with the object keys above overriding the
// template root's (name, tag, active, pose; components are added):
//   { "template": "levels/Level03", "name": "Level03", "active": false }
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/SceneManager.h"
#include "platform/serialize/TemplateRef.h"

namespace cs {

class GameObject;
class Scene;
class Transform;

// The folder of scene and template files: the installed ResourceRoots' assets.
void SetAssetRoot(const std::string& dir);
const std::string& AssetRoot();

// The scene source the engine uses: reads assets/scenes/NAME.json.
SceneSource JsonSceneSource();

// Parses and checks a scene file's text (for tests and tools); nullopt after
// logging the error. `fileName` is only used in messages.
std::optional<SceneBuilder> PrepareSceneText(const std::string& text, const std::string& fileName);

// Loads (cached) and checks a template; nullptr after logging the error.
TemplateRef LoadTemplate(const std::string& path);
TemplateRef ParseTemplateText(const std::string& text, const std::string& fileName);

// Creates a copy of a template in the running scene, at a world pose and
// under an optional parent. Awake/OnEnable run before it returns.
GameObject* Instantiate(const TemplateRef& t, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& t, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace cs
