-- board posts keep the id their desk made
-- A post's own id, made by the workstation before its insert: a save whose answer was lost finds its
-- post by it, and saving the same post again returns the stored row's key instead of a second row.
ALTER TABLE Board_Board1 ADD COLUMN PostUid uuid NOT NULL DEFAULT gen_random_uuid();
ALTER TABLE Board_Notice ADD COLUMN PostUid uuid NOT NULL DEFAULT gen_random_uuid();
CREATE UNIQUE INDEX Board_Board1_PostUid ON Board_Board1 (PostUid);
CREATE UNIQUE INDEX Board_Notice_PostUid ON Board_Notice (PostUid);

DROP FUNCTION dbo.orv_board_post_add(integer, integer, integer, integer, varchar, varchar, text, varchar, varchar,
                                     varchar, varchar);
DROP FUNCTION dbo.orv_notice_add(integer, integer, varchar, varchar, text, varchar, varchar, varchar, varchar);

-- A free-board post: p_thread and p_step 0 start a thread (its own key as thread, step 1, depth
-- 0); otherwise a reply to the row of that thread and step (step + 1, depth 1). Returns the key; a
-- post already stored under p_uid is not stored again, its key comes back (a null p_uid: a new id).
CREATE FUNCTION dbo.orv_board_post_add(p_uid uuid, p_thread integer, p_step integer, p_agent integer, p_admin integer,
                                       p_email varchar, p_subject varchar, p_contents text, p_filenm varchar,
                                       p_filesize varchar, p_ip varchar, p_serverfile varchar)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    k integer;
BEGIN
    LOCK TABLE Board_Board1 IN SHARE ROW EXCLUSIVE MODE;
    SELECT G_Key INTO k FROM Board_Board1 WHERE PostUid = p_uid;
    IF FOUND THEN
        RETURN k;
    END IF;
    INSERT INTO Board_Board1 (G_Key, G_Id, G_Step, G_Depth, AgentCd, AdminCd, Email, Subject, Contents,
                              FileNm, FileSize, IP_Addr, ServerFileNm, RegDt, PostUid)
    SELECT n.k, CASE WHEN coalesce(p_thread, 0) = 0 THEN n.k ELSE p_thread END,
           CASE WHEN coalesce(p_step, 0) = 0 THEN 1 ELSE p_step + 1 END,
           CASE WHEN coalesce(p_step, 0) = 0 THEN 0 ELSE 1 END,
           p_agent, p_admin, p_email, p_subject, p_contents, p_filenm, p_filesize, p_ip, p_serverfile, getdate(),
           coalesce(p_uid, gen_random_uuid())
    FROM (SELECT coalesce(max(G_Key), 0) + 1 AS k FROM Board_Board1) n
    RETURNING G_Key INTO k;
    RETURN k;
END $$;

CREATE FUNCTION dbo.orv_notice_add(p_uid uuid, p_agent integer, p_admin integer, p_email varchar, p_subject varchar,
                                   p_contents text, p_filenm varchar, p_filesize varchar, p_ip varchar,
                                   p_serverfile varchar)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    k integer;
BEGIN
    LOCK TABLE Board_Notice IN SHARE ROW EXCLUSIVE MODE;
    SELECT G_Id INTO k FROM Board_Notice WHERE PostUid = p_uid;
    IF FOUND THEN
        RETURN k;
    END IF;
    INSERT INTO Board_Notice (G_Id, AgentCd, AdminCd, Email, Subject, Contents, FileNm, FileSize, IP_Addr,
                              ServerFileNm, RegDt, PostUid)
    SELECT n.k, p_agent, p_admin, p_email, p_subject, p_contents, p_filenm, p_filesize, p_ip, p_serverfile, getdate(),
           coalesce(p_uid, gen_random_uuid())
    FROM (SELECT coalesce(max(G_Id), 0) + 1 AS k FROM Board_Notice) n
    RETURNING G_Id INTO k;
    RETURN k;
END $$;
