-- The office's clock, which a session may hold at a moment of its own: the demo load sets
-- orvessa.demo_now (office time, 'YYYY-MM-DD HH24:MI[:SS]') so that a demo of a chosen moment is
-- made by the same statements and functions as one of now. The program's own sessions clear it on
-- connect, so a workstation always runs on the server's clock.
CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp
    LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('orvessa.demo_now', true), '')::timestamp, localtimestamp)
$$;
