#pragma once
// The browser build's stand-in for the desktop's GL loader header: WebGL 2 is OpenGL ES 3.0, whose
// functions are linked directly. The few desktop calls the renderer makes that ES lacks are mapped
// to their ES equivalents here, so the renderer's sources stay one for both builds.
#include <GLES3/gl3.h>

// ES has no texture border: the shadow map clamps to its edge, which the shadow pass leaves at the
// far depth, so beyond it nothing is in shadow all the same.
#define GL_CLAMP_TO_BORDER GL_CLAMP_TO_EDGE
#define GL_TEXTURE_BORDER_COLOR 0x1004

static inline void jpWebTexParameterfv(GLenum target, GLenum name, const GLfloat* values) {
    if (name != GL_TEXTURE_BORDER_COLOR) glTexParameterfv(target, name, values);
}
#define glTexParameterfv jpWebTexParameterfv

// ES takes a 24-bit depth texture only as unsigned integers.
static inline void jpWebTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                                   GLsizei height, GLint border, GLenum format, GLenum type,
                                   const void* pixels) {
    if (internalFormat == GL_DEPTH_COMPONENT24 && type == GL_FLOAT) type = GL_UNSIGNED_INT;
    glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}
#define glTexImage2D jpWebTexImage2D

static inline void glDrawBuffer(GLenum buffer) {
    glDrawBuffers(1, &buffer);
}
