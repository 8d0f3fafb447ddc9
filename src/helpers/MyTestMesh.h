#pragma once
// A test helper: on start, moves its object to the world origin and gives the
// MeshRenderer on it a one-triangle mesh.
#include "platform/core/Component.h"

namespace cs {

class MyTestMesh : public Component {
public:
    CS_COMPONENT(MyTestMesh)

    void Start() override;
    void Update() override {}
};

}  // namespace cs
