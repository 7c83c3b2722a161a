# Sourced by the tools: installs the Debian packages of shared libraries the system lacks.

# install_missing_libraries PURPOSE LIBRARY=PACKAGE...
# Installs (apt-get; sudo when not root) the package of every LIBRARY that `ldconfig -p` does not list.
install_missing_libraries() {
  local purpose=$1; shift
  # Normal users on Debian do not have /sbin on their PATH.
  local ldconfig; ldconfig=$(command -v ldconfig || echo /sbin/ldconfig)
  local known; known=$("$ldconfig" -p | awk '{print $1}')
  local missing=() packages=() pair
  for pair in "$@"; do
    if ! grep -qxF "${pair%%=*}" <<<"$known"; then
      missing+=("${pair%%=*}")
      packages+=("${pair#*=}")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "error: missing system libraries for $purpose: ${missing[*]}; install them with your package manager" >&2
    return 1
  fi
  echo "installing system libraries for $purpose (missing: ${missing[*]})"
  local sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -q
  # Waits for another package manager to finish instead of failing at once.
  $sudo_cmd apt-get install -y -q -o DPkg::Lock::Timeout=300 "${packages[@]}"
}
