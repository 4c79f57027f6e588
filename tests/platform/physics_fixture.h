/*
 * Gives each test its own engine, which owns a PhysicsWorld, and builders that return borrowed
 * pointers to the objects and colliders they create. The builders place the object first and size
 * the collider after it is attached. Frames then advances the engine in steps of 1/60 s, and a
 * Probe attached to an object turns its callbacks into strings that a test can count or compare.
 */
#pragma once
// A running engine with a physics world and helpers to place colliders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"

namespace physics_test {

class PhysicsTest : public ::testing::Test {
 protected:
  ww::Engine engine;
  // Must stay below engine: members are initialised in declaration order, and this one calls into
  // the engine.
  ww::PhysicsWorld* physics = engine.AddService(std::make_unique<ww::PhysicsWorld>());

  ww::GameObject* Object(const std::string& name, ww::Vec2 pos = {}, int layer = 0) {
    ww::GameObject* go = engine.world().CreateObject(name);
    go->transform().setPosition({pos.x, pos.y, 0});
    go->layer = layer;
    return go;
  }
  ww::BoxCollider2D* Box(const std::string& name, ww::Vec2 pos, ww::Vec2 size, int layer = 0) {
    auto* b = Object(name, pos, layer)->AddComponent<ww::BoxCollider2D>();
    b->size = size;
    return b;
  }
  ww::CircleCollider2D* Circle(const std::string& name, ww::Vec2 pos, float r, int layer = 0) {
    auto* c = Object(name, pos, layer)->AddComponent<ww::CircleCollider2D>();
    c->radius = r;
    return c;
  }
  void Frames(int n) { engine.Step(n, 1.0f / 60); }
};

// Records the contact hooks of its object.
class Probe : public ww::Component {
 public:
  std::vector<std::string> log;  // "enter:Name", "exit:Name", "hit:Name", "press"
  // Keeps the full contact data, in the same order as the "hit:" entries in log.
  std::vector<ww::Collision2D> hits;
  void OnTriggerEnter2D(ww::Collider2D* other) override { log.push_back("enter:" + other->gameObject()->name); }
  void OnTriggerExit2D(ww::Collider2D* other) override { log.push_back("exit:" + other->gameObject()->name); }
  void OnCollisionEnter2D(const ww::Collision2D& c) override {
    log.push_back("hit:" + c.gameObject->name);
    hits.push_back(c);
  }
  void OnPointerDown() override { log.push_back("press"); }
  int Count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }
};

}  // namespace physics_test
