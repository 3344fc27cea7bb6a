#pragma once
// Forward declarations shared by the object model headers.

namespace kb {
class GameObject;
class Component;
class Transform;
class Scene;
class Engine;
}  // namespace kb
