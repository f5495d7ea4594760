# SPDX-License-Identifier: MIT
# zsh complete.zsh DIR DUMP WORDS...: prints, one a line, the matches that
# zsh's completion system offers for "lumorra-cli WORDS" with _lumorra-cli
# from DIR; compinit keeps its dump in the file DUMP, so that later calls
# skip its scan of every completion function. It types into an interactive
# zsh in a pseudo-terminal, and waits for markers that only the shell's own
# output holds, never for a time.
zmodload zsh/zpty || exit 77
dir=$1
dump=$2
shift 2
matches=$(mktemp)
zpty completion zsh -f -i
# Every match goes into the file as it is added; the widget bound to ^T
# completes, then shows a marker.
zpty -w completion "fpath=($dir \$fpath); autoload -Uz compinit; compinit -u -d $dump;" \
    "compadd() { local -a m; builtin compadd -O m \"\$@\"; ((\$#m)) && print -rl -- \$m >>$matches;" \
    "builtin compadd \"\$@\"; };" \
    "zle -C capture-complete complete-word _main_complete;" \
    "capture() { zle capture-complete; zle -M '<<''COMPLETED>>'; }; zle -N capture;" \
    "bindkey '^T' capture; PS1='<<''PROMPT>>'"
zpty -r completion out '*<<PROMPT>>*'
zpty -w -n completion "lumorra-cli $*"$'\C-t'
zpty -r completion out '*<<COMPLETED>>*'
zpty -d completion
sort -u "$matches"
rm -f "$matches"
