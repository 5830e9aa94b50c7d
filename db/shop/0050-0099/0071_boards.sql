-- The office's two bulletin boards: the free board with its threads (Board_Board1) and the notice
-- board (Board_Notice). A new row's key is the greatest plus one, drawn by the insert itself under
-- a lock on the table (dbo.orv_board_post_add, dbo.orv_notice_add), so that two workstations
-- saving at once get two keys.

CREATE TABLE Board_Board1 (
    G_Key        integer PRIMARY KEY,
    G_Id         integer NOT NULL,
    G_Step       integer NOT NULL,
    G_Depth      integer NOT NULL,
    AgentCd      integer,
    AdminCd      integer,
    Email        varchar(100),
    Subject      varchar(200) NOT NULL,
    Contents     text NOT NULL,
    FileNm       varchar(260),
    FileSize     varchar(20),
    IP_Addr      varchar(50),
    ServerFileNm varchar(400),
    RegDt        timestamp NOT NULL,
    EditDt       timestamp,
    ReadCnt      integer NOT NULL DEFAULT 0,
    DownCnt      integer NOT NULL DEFAULT 0
);

-- The list's order: newest thread first, a thread's rows by step, the key last.
CREATE INDEX Board_Board1_List ON Board_Board1 (G_Id DESC, G_Step, G_Key);
CREATE INDEX Board_Board1_RegDt ON Board_Board1 (RegDt);
CREATE INDEX Board_Board1_AgentCd ON Board_Board1 (AgentCd);

CREATE TABLE Board_Notice (
    G_Id         integer PRIMARY KEY,
    AgentCd      integer,
    AdminCd      integer,
    Email        varchar(100),
    Subject      varchar(200) NOT NULL,
    Contents     text NOT NULL,
    FileNm       varchar(260),
    FileSize     varchar(20),
    IP_Addr      varchar(50),
    ServerFileNm varchar(400),
    RegDt        timestamp NOT NULL,
    EditDt       timestamp,
    ReadCnt      integer NOT NULL DEFAULT 0,
    DownCnt      integer NOT NULL DEFAULT 0
);

CREATE INDEX Board_Notice_RegDt ON Board_Notice (RegDt);
CREATE INDEX Board_Notice_AgentCd ON Board_Notice (AgentCd);

-- The contains-searches of both lists.
CREATE INDEX Board_Board1_Subject_Trgm ON Board_Board1 USING gin (Subject gin_trgm_ops);
CREATE INDEX Board_Board1_Contents_Trgm ON Board_Board1 USING gin (Contents gin_trgm_ops);
CREATE INDEX Board_Notice_Subject_Trgm ON Board_Notice USING gin (Subject gin_trgm_ops);
CREATE INDEX Board_Notice_Contents_Trgm ON Board_Notice USING gin (Contents gin_trgm_ops);

-- A free-board post: p_thread and p_step 0 start a thread (its own key as thread, step 1, depth
-- 0); otherwise a reply to the row of that thread and step (step + 1, depth 1). Returns the key.
CREATE FUNCTION dbo.orv_board_post_add(p_thread integer, p_step integer, p_agent integer, p_admin integer,
                                       p_email varchar, p_subject varchar, p_contents text, p_filenm varchar,
                                       p_filesize varchar, p_ip varchar, p_serverfile varchar)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    k integer;
BEGIN
    LOCK TABLE Board_Board1 IN SHARE ROW EXCLUSIVE MODE;
    INSERT INTO Board_Board1 (G_Key, G_Id, G_Step, G_Depth, AgentCd, AdminCd, Email, Subject, Contents,
                              FileNm, FileSize, IP_Addr, ServerFileNm, RegDt)
    SELECT n.k, CASE WHEN coalesce(p_thread, 0) = 0 THEN n.k ELSE p_thread END,
           CASE WHEN coalesce(p_step, 0) = 0 THEN 1 ELSE p_step + 1 END,
           CASE WHEN coalesce(p_step, 0) = 0 THEN 0 ELSE 1 END,
           p_agent, p_admin, p_email, p_subject, p_contents, p_filenm, p_filesize, p_ip, p_serverfile, getdate()
    FROM (SELECT coalesce(max(G_Key), 0) + 1 AS k FROM Board_Board1) n
    RETURNING G_Key INTO k;
    RETURN k;
END $$;

CREATE FUNCTION dbo.orv_notice_add(p_agent integer, p_admin integer, p_email varchar, p_subject varchar,
                                   p_contents text, p_filenm varchar, p_filesize varchar, p_ip varchar,
                                   p_serverfile varchar)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    k integer;
BEGIN
    LOCK TABLE Board_Notice IN SHARE ROW EXCLUSIVE MODE;
    INSERT INTO Board_Notice (G_Id, AgentCd, AdminCd, Email, Subject, Contents, FileNm, FileSize, IP_Addr,
                              ServerFileNm, RegDt)
    SELECT n.k, p_agent, p_admin, p_email, p_subject, p_contents, p_filenm, p_filesize, p_ip, p_serverfile, getdate()
    FROM (SELECT coalesce(max(G_Id), 0) + 1 AS k FROM Board_Notice) n
    RETURNING G_Id INTO k;
    RETURN k;
END $$;

-- Hour boundaries crossed from t to now (NULL for NULL): a post written at 10:59 is an hour old at
-- 11:00. The caller passes getdate(), so that the workstation clock switch reaches it.
CREATE FUNCTION dbo.orv_hours_since(t timestamp, now timestamp) RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$
    SELECT (extract(epoch FROM date_trunc('hour', now) - date_trunc('hour', t)) / 3600)::integer
$$;
