/*
 * Pairs shared ownership of a read-only object with the name it was looked up by; a default-made
 * one is empty and tests false.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

// A reference to a shared, read-only asset (sprite, mesh, clip, description asset) by name.
template <class T>
class Asset {
  public:
    Asset() = default;
    Asset(std::shared_ptr<const T> asset, std::string name)
        : asset_(std::move(asset)), name_(std::move(name)) {}
    const T* Get() const { return asset_.get(); }
    // Get hands out null for an empty reference, while this and operator* call ThrowNullReference
    // first.
    const T* operator->() const {
        if (!asset_) ThrowNullReference("asset reference");
        return asset_.get();
    }
    const T& operator*() const { return *operator->(); }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& Name() const { return name_; }
    friend bool operator==(const Asset& a, std::nullptr_t) { return !a.asset_; }
    // Identity decides, not the name: two empty references are equal whatever their names.
    friend bool operator==(const Asset& a, const Asset& b) { return a.asset_ == b.asset_; }

  private:
    std::shared_ptr<const T> asset_;
    std::string name_;
};

}  // namespace engine
