#pragma once
// Position, rotation and scale of a scene object, local to its parent, with
// world values derived on demand. Every GameObject has exactly one, first
// among its components.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cs {

enum class Space { Self, World };

class Transform final : public Component {
public:
    const char* TypeName() const override { return "Transform"; }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    // Direct child by name, or a path of names separated by "/" ("Body/Wheel").
    Transform* Find(const std::string& path) const;
    Transform& root();
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const;  // degrees, each 0 ... 360
    void setLocalEulerAngles(Vector3 degrees);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 degrees);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const;  // world +z of this object
    Vector3 right() const;    // world +x
    Vector3 up() const;       // world +y

    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, Vector3 worldUp = Vector3(0, 1, 0));
    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 InverseTransformDirection(Vector3 world) const;
    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;

    // Counts every change of this transform or an ancestor, so renderers and
    // physics push poses only when they moved.
    uint64_t version() const;
    // Moves on with every change of any transform (a still frame test).
    static uint64_t changeStamp();

    // Whether this transform moves while the game runs: set for good by a
    // rigid body that drives it, or by the first local change after Watch().
    // The renderer merges what does not move and watches it this way, so a
    // move is noticed without looking at every object each frame.
    bool movesAtRunTime() const { return moves_; }
    void MarkMovesAtRunTime() { moves_ = true; }
    void Watch() { watched_ = true; }
    // Moves on each time a watched transform is first found moving.
    static uint64_t watchedMoveStamp();

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void MarkDirtyFromParent();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    void RefreshWorld() const;
    mutable Matrix4 world_{1.f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool worldDirty_ = true;
    bool watched_ = false;
    bool moves_ = false;
    uint64_t version_ = 0;
};

}  // namespace cs
