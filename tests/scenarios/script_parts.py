"""Pieces of scenario scripts for scripts that play several of them in a row (the play-through test,
the headless demo): the command lines of a stretch of a script, without its comments and expectations."""


def commands_of(text, after_first=None, start_at=None, stop_before=None, looks=True):
    """The command lines of a script. The stretch starts after the first line equal to `after_first`
    or at the first line equal to `start_at`, and ends before the first line equal to `stop_before`
    (comment lines count for these anchors, compared without surrounding white space). Without
    `looks` the lines that only look (dump, screenshot, pixel) are left out too."""
    lines = [line.strip() for line in text.splitlines()]
    if after_first is not None:
        lines = lines[lines.index(after_first) + 1:]
    if start_at is not None:
        lines = lines[lines.index(start_at):]
    if stop_before is not None:
        lines = lines[:lines.index(stop_before)]
    commands = [line for line in lines if line and not line.startswith("#")]
    if not looks:
        commands = [line for line in commands if line.split()[0] not in ("dump", "screenshot", "pixel")]
    return commands
