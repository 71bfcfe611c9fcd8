"""The install step of the scripts (zr_install_deps in scripts/deps.sh) against stand-in
dpkg-query, apt-get, sudo and id on the path: it asks the package manager for exactly the
packages that are missing, whatever the machine has, and a failed install stops it by name."""
import os
import pathlib
import subprocess
import tempfile
import textwrap
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[3]
DEPS = ROOT / "scripts" / "deps.sh"

# dpkg-query as dpkg answers -W: a line per package it knows, "no packages found" on stderr for
# the others and exit 1 when any is unknown. ZR_FAKE_QUERY_FAILS makes it fail outright (a locked
# or broken database) with nothing on stdout.
DPKG_QUERY = r"""#!/usr/bin/env bash
[ -n "${ZR_FAKE_QUERY_FAILS:-}" ] && { echo "dpkg-query: error: database locked" >&2; exit 2; }
status=0
shift 2  # -W -f=FORMAT
for p in "$@"; do
  if grep -qx "$p" "$ZR_FAKE_STATE/installed"; then
    echo "$p install ok installed"
  elif grep -qx "$p" "$ZR_FAKE_STATE/removed" 2>/dev/null; then
    echo "$p deinstall ok config-files"
  else
    echo "dpkg-query: no packages found matching $p" >&2
    status=1
  fi
done
exit $status
"""

APT_GET = r"""#!/usr/bin/env bash
echo "apt-get $*" >> "$ZR_FAKE_STATE/log"
[ "$(cat "$ZR_FAKE_STATE/uid")" = 0 ] || { echo "E: permission denied" >&2; exit 100; }
# ZR_FAKE_LOCKED_TRIES: the first that many calls find the lock held by another package manager.
if [ -n "${ZR_FAKE_LOCKED_TRIES:-}" ]; then
  tries=$(cat "$ZR_FAKE_STATE/tries" 2>/dev/null || echo 0)
  echo $((tries + 1)) > "$ZR_FAKE_STATE/tries"
  if [ "$tries" -lt "$ZR_FAKE_LOCKED_TRIES" ]; then
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
    exit 100
  fi
fi
# ZR_FAKE_BUSY_SECONDS: each call takes that long, as apt-get waiting for dpkg's lock does;
# with ZR_FAKE_OWN_LOCK it holds that lock file itself meanwhile (as a run of its own does).
if [ -n "${ZR_FAKE_BUSY_SECONDS:-}" ]; then
  if [ -n "${ZR_FAKE_OWN_LOCK:-}" ]; then
    python3 -c 'import fcntl, sys, time; f = open(sys.argv[1], "w"); fcntl.lockf(f, fcntl.LOCK_EX); time.sleep(float(sys.argv[2]))' \
      "$ZR_FAKE_OWN_LOCK" "$ZR_FAKE_BUSY_SECONDS"
  else
    sleep "$ZR_FAKE_BUSY_SECONDS"
  fi
fi
case "$1" in
  update) exit 0 ;;
  install)
    if [ -n "${ZR_FAKE_INSTALL_FAILS:-}" ]; then
      echo "E: Unable to locate package $ZR_FAKE_INSTALL_FAILS" >&2
      exit 100
    fi
    for p in "$@"; do case "$p" in -*|install|*::*) ;; *) echo "$p" >> "$ZR_FAKE_STATE/installed" ;; esac; done ;;
esac
"""

SUDO = r"""#!/usr/bin/env bash
echo "sudo $1" >> "$ZR_FAKE_STATE/log"
echo 0 > "$ZR_FAKE_STATE/uid"
"$@"
status=$?
echo "$ZR_FAKE_UID" > "$ZR_FAKE_STATE/uid"
exit $status
"""

ID = r"""#!/usr/bin/env bash
[ "$1" = -u ] && { cat "$ZR_FAKE_STATE/uid"; exit 0; }
exec /usr/bin/id "$@"
"""

PACKAGES = "cmake g++ zlib1g-dev libfmt-dev xvfb"


class InstallStep(unittest.TestCase):
    def run_install(self, installed, uid=0, with_sudo=True, env_extra=None, removed=()):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        state = pathlib.Path(tmp.name) / "state"
        bin_dir = pathlib.Path(tmp.name) / "bin"
        state.mkdir()
        bin_dir.mkdir()
        (state / "installed").write_text("".join(p + "\n" for p in installed))
        (state / "removed").write_text("".join(p + "\n" for p in removed))
        (state / "uid").write_text(f"{uid}\n")
        tools = {"dpkg-query": DPKG_QUERY, "apt-get": APT_GET, "id": ID}
        if with_sudo:
            tools["sudo"] = SUDO
        for name, body in tools.items():
            path = bin_dir / name
            path.write_text(body)
            path.chmod(0o755)
        env = {
            # Only the stand-ins and the shell's own tools: no sudo unless the test gives one.
            "PATH": f"{bin_dir}:/usr/bin:/bin" if with_sudo else f"{bin_dir}:/nonexistent",
            "ZR_FAKE_STATE": str(state),
            "ZR_FAKE_UID": str(uid),
            "HOME": tmp.name,
        }
        if not with_sudo:
            # The shell's own tools without a sudo among them.
            for tool in ("bash", "env", "sed", "tr", "cat", "grep", "dirname", "pwd"):
                os.symlink(subprocess.check_output(["bash", "-c", f"command -v {tool}"], text=True).strip(),
                           bin_dir / tool)
        env.update(env_extra or {})
        script = textwrap.dedent(f"""\
            set -euo pipefail
            . "{DEPS}"
            ZR_PACKAGES="{PACKAGES}"
            zr_install_deps
            echo "install step done"
            """)
        result = subprocess.run(["/bin/bash", "-c", script], env=env, capture_output=True, text=True, timeout=60)
        log = (state / "log").read_text().splitlines() if (state / "log").exists() else []
        return result, log

    def asked_to_install(self, log):
        for line in log:
            words = line.split()
            if words[:2] == ["apt-get", "install"]:
                return [w for w in words[2:] if not w.startswith("-") and "::" not in w]
        return None

    def test_each_machine_state_installs_exactly_what_is_missing(self):
        cases = [
            # (what the machine has, what must be asked for; None: no install at all)
            ("fresh", [], PACKAGES.split()),
            ("partly set up", ["cmake", "libfmt-dev"], ["g++", "zlib1g-dev", "xvfb"]),
            ("full", PACKAGES.split(), None),
        ]
        for uid in (0, 1000):
            for name, installed, wanted in cases:
                with self.subTest(machine=name, uid=uid):
                    result, log = self.run_install(installed, uid=uid)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertIn("install step done", result.stdout)
                    self.assertEqual(self.asked_to_install(log), wanted)
                    if wanted is not None and uid != 0:
                        self.assertIn("sudo apt-get", log)
                    if uid == 0:
                        self.assertNotIn("sudo apt-get", log)

    def test_a_package_removed_but_with_its_configuration_left_counts_as_missing(self):
        result, log = self.run_install(["cmake", "g++", "zlib1g-dev", "xvfb"], removed=["libfmt-dev"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.asked_to_install(log), ["libfmt-dev"])

    def test_a_query_that_fails_outright_asks_for_every_package(self):
        result, log = self.run_install(PACKAGES.split(), env_extra={"ZR_FAKE_QUERY_FAILS": "1"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.asked_to_install(log), PACKAGES.split())

    def test_a_failed_install_names_the_packages_and_stops(self):
        result, _ = self.run_install(["cmake"], env_extra={"ZR_FAKE_INSTALL_FAILS": "xvfb"})
        self.assertNotEqual(result.returncode, 0)
        self.assertNotIn("install step done", result.stdout)
        self.assertIn("E: Unable to locate package xvfb", result.stderr)
        self.assertIn("could not install: g++ zlib1g-dev libfmt-dev xvfb", result.stderr)

    def test_a_lock_held_by_another_package_manager_is_waited_for_then_named(self):
        fast = {"ZR_APT_LOCK_POLL": "0.1", "ZR_APT_LOCK_WAIT": "3"}
        result, log = self.run_install([], env_extra={**fast, "ZR_FAKE_LOCKED_TRIES": "3"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("another package manager holds the lock (held by process 4242 (unattended-upgr)): waiting",
                      result.stdout)
        self.assertEqual(self.asked_to_install(log), PACKAGES.split())
        self.assertTrue(all("DPkg::Lock::Timeout=3" in line for line in log if line.startswith("apt-get")))
        # Held past the wait: the install stops with apt-get's message and the reason.
        result, log = self.run_install([], env_extra={**fast, "ZR_APT_LOCK_WAIT": "1", "ZR_FAKE_LOCKED_TRIES": "1000"})
        self.assertNotEqual(result.returncode, 0)
        self.assertNotIn("install step done", result.stdout)
        self.assertIn("Could not get lock /var/lib/dpkg/lock-frontend", result.stderr)
        self.assertIn("the package manager's lock was still held after 1 s", result.stderr)
        self.assertIn("could not install:", result.stderr)

    def test_while_apt_get_waits_for_a_lock_another_process_holds_it_says_so_and_who(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        lock = pathlib.Path(tmp.name) / "lock-frontend"
        lock.touch()
        holder = subprocess.Popen(
            ["python3", "-c", "import fcntl, sys, time; f = open(sys.argv[1], 'w'); fcntl.lockf(f, fcntl.LOCK_EX); "
             "print('held', flush=True); time.sleep(60)", str(lock)], stdout=subprocess.PIPE, text=True)
        self.addCleanup(holder.stdout.close)
        self.addCleanup(holder.wait)
        self.addCleanup(holder.kill)
        self.assertEqual(holder.stdout.readline().strip(), "held")
        said = f"apt-get is waiting for the package manager's lock, held by process {holder.pid} (python3)"
        watch = {"ZR_APT_LOCK_FILES": str(lock), "ZR_APT_LOCK_NOTE": "1", "ZR_FAKE_BUSY_SECONDS": "3"}
        result, log = self.run_install(["cmake"], env_extra=watch)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.asked_to_install(log), ["g++", "zlib1g-dev", "libfmt-dev", "xvfb"])
        # Both calls (the lists' update and the install) said it at their start and again after
        # each second while it lasted.
        lines = [line for line in result.stdout.splitlines() if line.startswith(said)]
        self.assertGreaterEqual(len(lines), 4, result.stdout)
        holder.kill()
        holder.wait()
        # apt-get's own hold of the lock is no wait.
        result, _ = self.run_install(["cmake"], env_extra={**watch, "ZR_FAKE_OWN_LOCK": str(lock)})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("waiting for the package manager's lock", result.stdout)

    def test_without_root_or_sudo_it_says_so(self):
        result, log = self.run_install(["cmake"], uid=1000, with_sudo=False)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("needs root or sudo", result.stderr)
        self.assertIsNone(self.asked_to_install(log))


class ErrorTrap(unittest.TestCase):
    def test_a_script_that_stops_says_its_step_and_command(self):
        script = f"""set -euo pipefail
. "{DEPS}"
zr_trap_errors scripts/example
zr_step "building the tree"
false --some-argument
echo "not reached"
"""
        result = subprocess.run(["/bin/bash", "-c", script], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertNotIn("not reached", result.stdout)
        self.assertIn('scripts/example: stopped in step "building the tree": "false --some-argument" failed (exit 1)',
                      result.stderr)


if __name__ == "__main__":
    unittest.main()
