#!/usr/bin/env python3
"""refusePersonality.py COMMAND [ARGUMENTS...]

Runs COMMAND under the personality() rule of Docker's default seccomp profile
(Podman's refuses the same): personality() may only read the setting or set
one of the few values it allows, so switching off address-space
randomisation (ADDR_NO_RANDOMIZE) fails with EPERM. The rule holds for
COMMAND and everything it starts, as in such a container. x86-64 only.
"""
import ctypes
import os
import struct
import sys

PR_SET_NO_NEW_PRIVS = 38
PR_SET_SECCOMP = 22
SECCOMP_MODE_FILTER = 2
SECCOMP_RET_ALLOW = 0x7FFF0000
SECCOMP_RET_ERRNO = 0x00050000
EPERM = 1
AUDIT_ARCH_X86_64 = 0xC000003E
NR_PERSONALITY = 135

# Classic BPF over struct seccomp_data: nr at 0, arch at 4, args[0] at 16
# (its low half; the kernel reads personality's argument as 32 bits).
BPF_LD_W_ABS = 0x20
BPF_JEQ_K = 0x15
BPF_RET_K = 0x06

# The values Docker's profile lets personality() take: PER_LINUX, PER_LINUX32,
# UNAME26 with either, and 0xffffffff, which only reads the current setting.
ALLOWED = (0x0, 0x8, 0x20000, 0x20008, 0xFFFFFFFF)


def instruction(code, jump_true, jump_false, value):
    return struct.pack("HBBI", code, jump_true, jump_false, value)


def personality_rule():
    """Allows every call but personality() with a value not in ALLOWED."""
    allowed_count = len(ALLOWED)
    # Jumps count the instructions skipped; "allow" is the last instruction.
    program = [
        instruction(BPF_LD_W_ABS, 0, 0, 4),
        instruction(BPF_JEQ_K, 0, allowed_count + 4, AUDIT_ARCH_X86_64),
        instruction(BPF_LD_W_ABS, 0, 0, 0),
        instruction(BPF_JEQ_K, 0, allowed_count + 2, NR_PERSONALITY),
        instruction(BPF_LD_W_ABS, 0, 0, 16),
    ]
    for index, value in enumerate(ALLOWED):
        program.append(instruction(BPF_JEQ_K, allowed_count - index, 0, value))
    program.append(instruction(BPF_RET_K, 0, 0, SECCOMP_RET_ERRNO | EPERM))
    program.append(instruction(BPF_RET_K, 0, 0, SECCOMP_RET_ALLOW))
    return program


class SockFprog(ctypes.Structure):
    _fields_ = [("len", ctypes.c_ushort), ("filter", ctypes.c_void_p)]


def install(program):
    code = ctypes.create_string_buffer(b"".join(program))
    fprog = SockFprog(len(program), ctypes.addressof(code))
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl.argtypes = [ctypes.c_int, ctypes.c_ulong, ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
    # Without root, a filter needs no_new_privs; Docker sets it too.
    if libc.prctl(PR_SET_NO_NEW_PRIVS, 1, None, 0, 0) != 0 or \
            libc.prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, ctypes.byref(fprog), 0, 0) != 0:
        sys.exit(f"refusePersonality: cannot install the rule: {os.strerror(ctypes.get_errno())}")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    install(personality_rule())
    os.execvp(sys.argv[1], sys.argv[1:])
