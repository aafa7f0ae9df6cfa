/*
 * Holds one MapViewOfFile view and unmaps it when destroyed or reset; a move hands the view over
 * and leaves the source empty.
 */
#pragma once

#include <windows.h>

#include <utility>

// Owns one mapped view of a file mapping and unmaps it. Move-only.
class MappedView {
public:
    MappedView() noexcept = default;
    explicit MappedView(void* view) noexcept : view_(view) {}
    ~MappedView() { reset(); }
    MappedView(MappedView&& other) noexcept : view_(std::exchange(other.view_, nullptr)) {}
    MappedView& operator=(MappedView&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.view_, nullptr));
        return *this;
    }
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;

    void* get() const noexcept { return view_; }
    explicit operator bool() const noexcept { return view_ != nullptr; }
    void reset(void* view = nullptr) noexcept
    {
        // A null view never reaches UnmapViewOfFile, so default and moved-from objects end without
        // a call.
        if (view_)
            UnmapViewOfFile(view_);
        view_ = view;
    }

private:
    void* view_ = nullptr;
};
