/*
 * Stores each transform's local pose and derives its world matrix and rotation from it on demand.
 * Setters write local values and end in MarkDirty, which stamps the transform and marks its
 * subtree stale; world reads go through RefreshWorld, which brings the parent chain up to date
 * first. World-space setters convert into the parent's space before they store. SetParent also
 * keeps the child lists, the scene's root list and the scene's activation state in step with the
 * new link.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace cs {
namespace {
// One clock for every transform: a stamp is never reused, so a version seen
// once never comes back after a move or a re-parent.
uint64_t g_stamp = 0;
// Goes up when a watched transform whose moves_ flag is still off is itself moved; a move of its
// parent does not count.
uint64_t g_watchedMoves = 0;
}  // namespace

void Transform::MarkDirty() {
    // Stamped before the early return below, so a second move of a transform that is already stale
    // still changes its version.
    version_ = ++g_stamp;
    if (watched_ && !moves_) {
        moves_ = true;
        ++g_watchedMoves;
    }
    if (worldDirty_) return;  // children of a dirty transform are dirty already
    worldDirty_ = true;
    for (Transform* c : children_)
        if (!c->worldDirty_) c->MarkDirtyFromParent();
}

// Descendants get no stamp of their own, since version() looks up the parent chain for it.
void Transform::MarkDirtyFromParent() {
    worldDirty_ = true;
    for (Transform* c : children_)
        if (!c->worldDirty_) c->MarkDirtyFromParent();
}

uint64_t Transform::changeStamp() {
    return g_stamp;
}

uint64_t Transform::watchedMoveStamp() {
    return g_watchedMoves;
}

// The newest stamp on the way to the root: with own stamp 5 and a parent stamped 9 it is 9. A
// re-parent stamps the moved transform last, so the result cannot fall back to an older value.
uint64_t Transform::version() const {
    uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

void Transform::RefreshWorld() const {
    if (!worldDirty_) return;
    // translate * rotate * scale, written out: the two products with sparse
    // matrices only copied or scaled columns (a moving car refreshes dozens a frame).
    Matrix4 local = glm::mat4_cast(localRotation_);
    // Scaling the columns of the rotation matrix applies scale first and rotation second.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vector4(localPosition_, 1.f);
    if (parent_) {
        // Both are affine (last row 0 0 0 1), so the terms the full product
        // would add for the parent's translation are zeros in three columns.
        const Matrix4& p = parent_->localToWorldMatrix();
        for (int c = 0; c < 3; ++c)
            world_[c] = p[0] * local[c][0] + p[1] * local[c][1] + p[2] * local[c][2];
        // With a parent at x = 10 and scale 2, a local x of 3 gives 2 * 3 + 10 = 16.
        world_[3] = p[0] * local[3][0] + p[1] * local[3][1] + p[2] * local[3][2] + p[3];
        // The parent's rotation can be read directly because localToWorldMatrix has just refreshed
        // it. It is built from rotations alone, so scale never leaks into it.
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

const Matrix4& Transform::localToWorldMatrix() const {
    RefreshWorld();
    return world_;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent. A
    // cycle would make the walks up the parent chain endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SCENE: cannot put '" + name() + "' under its own child '" + parent->name() +
                   "'");
        return;
    }
    GameObject& go = gameObject();
    Scene& scene = go.scene();
    bool wasActive = go.activeInHierarchy();
    // The world pose has to be read while the old parent is still linked; afterwards it could no
    // longer be worked out.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();

    if (parent_)
        std::erase(parent_->children_, this);
    else
        std::erase(scene.roots_, &go);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene.roots_.push_back(&go);

    if (worldPositionStays) {
        if (parent_) {
            // The reverse of RefreshWorld: world x 16 under a parent at x = 10 with scale 2
            // becomes local x 3.
            localPosition_ =
                Vector3(glm::inverse(parent_->localToWorldMatrix()) * Vector4(wp, 1.f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            Vector3 ps = parent_->lossyScale();
            // World scale 6 under parent scale 2 becomes 3. On an axis where the parent's scale is
            // 0 the world scale is kept as it is, which avoids dividing by zero.
            localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                  ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local values stay the same, because the new parent changes the world
    // pose.
    MarkDirty();
    scene.OnHierarchyChanged();
    bool nowActive = go.activeInHierarchy();
    // Reported only on a real flip, such as an active object put under an inactive parent, and
    // after the scene has heard of the new structure.
    if (nowActive != wasActive) scene.OnActivationChanged(go, nowActive);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    bool named = false;
    size_t start = 0;
    while (at && start < path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string::npos ? path.size() : slash;
        // Empty parts are skipped, so "a//b" reads as "a/b"; a path without any name gives
        // nullptr.
        if (end > start) {
            named = true;
            const Transform* next = nullptr;
            for (Transform* c : at->children_)
                if (c->name().compare(0, std::string::npos, path, start, end - start) == 0) {
                    // Only the first child with a matching name is followed. If the rest of the
                    // path is not below it, the search fails without trying a later sibling of the
                    // same name.
                    next = c;
                    break;
                }
            at = next;
        }
        // Steps over the slash. For "Body/Wheel" start goes 0, 5, 11, and 11 is past the end, so
        // the loop stops.
        start = end + 1;
    }
    return named ? const_cast<Transform*>(at) : nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    // A root has no parent list, so its place among the scene's roots counts.
    const auto& roots = gameObject().scene().roots();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<int>(it - roots.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::setLocalRotation(Quaternion q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const {
    return math::EulerAngles(localRotation_);
}
void Transform::setLocalEulerAngles(Vector3 degrees) {
    setLocalRotation(math::Euler(degrees));
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::setPosition(Vector3 p) {
    if (parent_) p = Vector3(glm::inverse(parent_->localToWorldMatrix()) * Vector4(p, 1.f));
    setLocalPosition(p);
}

Quaternion Transform::rotation() const {
    RefreshWorld();
    return worldRotation_;
}

void Transform::setRotation(Quaternion q) {
    // Solves parent * local = q for local; setLocalRotation normalizes the result.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const {
    return math::EulerAngles(rotation());
}
void Transform::setEulerAngles(Vector3 degrees) {
    setRotation(math::Euler(degrees));
}

Vector3 Transform::lossyScale() const {
    // Multiplied axis by axis, so the skew of a rotated child under an unevenly scaled parent is
    // not represented.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (parent_) {
        p = Vector3(glm::inverse(parent_->localToWorldMatrix()) * Vector4(p, 1.f));
        q = glm::inverse(parent_->rotation()) * q;
    }
    // Both values are written before a single MarkDirty, so the move takes one stamp, not two.
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(math::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Translate(Vector3 delta, Space space) {
    // In Self space the delta is turned but not scaled, so its length is in world units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * math::Euler(eulerDegrees));
    else
        setRotation(math::Euler(eulerDegrees) * rotation());
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(world, 1.f));
}

Vector3 Transform::TransformDirection(Vector3 local) const {
    // Rotation only: unlike TransformPoint, position and scale play no part and the length is
    // kept.
    return rotation() * local;
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return glm::inverse(rotation()) * world;
}

}  // namespace cs
